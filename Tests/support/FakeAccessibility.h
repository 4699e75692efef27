#pragma once

#include "Platform/AccessibilityProvider.h"

#include <QHash>
#include <QMutex>
#include <QWaitCondition>

// An accessibility interface with windows set per pid by the test. Counts calls made on the main
// thread, which the program must never make (a hung application would freeze it).
class FakeAccessibility : public AccessibilityProvider {
  public:
    void setTrusted(bool trusted);
    void setWindows(qint32 pid, const QList<AccessibleWindow> &windows);

    bool isTrusted() override;
    // Grants when the test allowed it.
    bool requestTrust() override;
    std::optional<QList<AccessibleWindow>> windows(qint32 pid) override;

    int mainThreadCalls() const;
    // While held, every call waits, as on a bus that answers late.
    void holdAnswers();
    void releaseAnswers();

    bool grantsOnRequest = true;

  private:
    // Notes the caller's thread, then waits while answers are held; `mutex` is locked.
    void noteCall();

    mutable QMutex mutex;
    int callsOnMainThread = 0;
    bool holding = false;
    QWaitCondition released;
    bool trusted = false;
    QHash<qint32, QList<AccessibleWindow>> windowsByPid;
};
