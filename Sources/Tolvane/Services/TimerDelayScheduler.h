#pragma once

#include "DelayScheduler.h"

#include <QObject>

// The program's scheduler: single-shot timers on the main thread. Calls still pending when the
// scheduler goes away never run.
class TimerDelayScheduler : public DelayScheduler {
  protected:
    void start(int milliseconds, std::function<void()> fire) override;

  private:
    QObject m_context;
};
