#pragma once

#include "Platform/RunningApplicationMatcher.h"
#include "Platform/WindowServer.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <memory>

// The installed applications as a RunningApplicationMatcher, re-read at most once a minute so a
// window scan every few seconds stays cheap. Safe from any thread.
class InstalledApplicationMatcher {
  public:
    std::shared_ptr<const RunningApplicationMatcher> get();
    // Names the owner of each window as running applications are named (desktop entry, else app id),
    // `owners` listing the windows by number, front-most first.
    void nameOwners(QList<ServerWindow> &windows, const QList<RunningWindowOwner> &owners);

  private:
    QMutex mutex;
    std::shared_ptr<const RunningApplicationMatcher> matcher;
    QDeadlineTimer expiry;
};
