#pragma once

#include "Platform/RunningWindowsProvider.h"

#include <QMutex>

// A window server whose managed windows the test sets; records activations. Thread-safe.
class FakeRunningWindows : public RunningWindowsProvider {
  public:
    void setOwners(const QList<RunningWindowOwner> &owners);
    QList<quint32> activated() const;

    QList<RunningWindowOwner> runningWindowOwners() override;
    bool activateWindow(quint32 windowId) override;

  private:
    mutable QMutex m_mutex;
    QList<RunningWindowOwner> m_owners;
    QList<quint32> m_activated;
};
