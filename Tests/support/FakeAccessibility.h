#pragma once

#include "Platform/AccessibilityProvider.h"

#include <QHash>
#include <QMutex>

// An accessibility interface with windows set per pid by the test.
class FakeAccessibility : public AccessibilityProvider {
  public:
    void setTrusted(bool trusted);
    void setWindows(qint32 pid, const QList<AccessibleWindow> &windows);

    bool isTrusted() override;
    // Grants when the test allowed it.
    bool requestTrust() override;
    std::optional<QList<AccessibleWindow>> windows(qint32 pid) override;

    bool grantsOnRequest = true;

  private:
    QMutex mutex;
    bool trusted = false;
    QHash<qint32, QList<AccessibleWindow>> windowsByPid;
};
