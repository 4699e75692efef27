/*
 * Provides the process-wide clock: a QElapsedTimer started on first use, reporting elapsed
 * nanoseconds as seconds.
 */
#include "AutoScrollClock.h"

#include <QElapsedTimer>

namespace {
class MonotonicClock final : public AutoScrollClock {
  public:
    MonotonicClock() { m_timer.start(); }
    double now() const override { return double(m_timer.nsecsElapsed()) / 1e9; }

  private:
    QElapsedTimer m_timer;
};
} // namespace

const AutoScrollClock &AutoScrollClock::system() {
    static const MonotonicClock clock;
    return clock;
}
