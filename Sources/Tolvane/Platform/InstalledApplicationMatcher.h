#pragma once

#include "Platform/RunningApplicationMatcher.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <memory>

// The installed applications as a RunningApplicationMatcher, re-read at most once a minute so a
// window scan every few seconds stays cheap. Safe from any thread.
class InstalledApplicationMatcher {
  public:
    std::shared_ptr<const RunningApplicationMatcher> get();

  private:
    QMutex mutex;
    std::shared_ptr<const RunningApplicationMatcher> matcher;
    QDeadlineTimer expiry;
};
