#pragma once

#include "Services/DelayScheduler.h"

#include <QList>

// A scheduler on a manual clock: nothing runs until advance() moves the clock past a call's time.
class ManualDelayScheduler : public DelayScheduler {
  public:
    // Moves the clock forward, running every call that falls due, in time order (ties in order of
    // scheduling); calls scheduled meanwhile run too when they fall inside the step.
    void advance(int milliseconds);
    qint64 now() const { return m_now; }
    // Calls scheduled and not yet fired, cancelled ones included.
    int waiting() const { return int(m_calls.size()); }

  protected:
    void start(int milliseconds, std::function<void()> fire) override;

  private:
    struct Call {
        qint64 due;
        quint64 order;
        std::function<void()> fire;
    };
    QList<Call> m_calls;
    qint64 m_now = 0;
    quint64 m_order = 0;
};
