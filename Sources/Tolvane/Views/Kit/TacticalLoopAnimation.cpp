/*
 * Drives a looping animation from a 33 ms timer that runs only while it is wanted, its owner is
 * visible and the gate allows motion; sync() re-checks that condition whenever any of the three
 * changes. The cycle position is the phase saved at the last pause plus the time elapsed since
 * ticking resumed, taken modulo the period. Every position change goes out through ticked(), with
 * repeats dropped by emitProgress().
 */
#include "TacticalLoopAnimation.h"

#include "Services/MotionGate.h"

#include <QEvent>
#include <QWidget>

namespace {
// The same frame rate as the auto-scrolling list: smooth enough for small marks, calm on the CPU.
constexpr int frameIntervalMs = 33;
} // namespace

TacticalLoopAnimation::TacticalLoopAnimation(QWidget *owner, MotionGate &gate, int periodMs,
                                             qreal stillProgress)
    : QObject(owner), m_owner(owner), m_gate(gate), m_periodMs(qMax(1, periodMs)),
      m_stillProgress(stillProgress) {
    m_timer.setInterval(frameIntervalMs);
    // Each timeout calls the gate's countFrame(), then emits the new position.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_gate.countFrame();
        m_lastProgress = progress();
        Q_EMIT ticked(m_lastProgress);
    });
    connect(&gate, &MotionGate::changed, this, &TacticalLoopAnimation::sync);
    owner->installEventFilter(this);
}

void TacticalLoopAnimation::setWanted(bool wanted) {
    if (m_wanted == wanted) return;
    m_wanted = wanted;
    sync();
    // Turning it off drops the saved phase, so it restarts at 0 when wanted again, and reports
    // position 0.
    if (wanted) return;
    m_pausedAtMs = 0;
    emitProgress();
}

qreal TacticalLoopAnimation::progress() const {
    // Reduced motion matters only when wanted but not ticking; then the still frame replaces the
    // saved phase.
    if (m_wanted && !m_timer.isActive() && m_gate.reducesMotion()) return m_stillProgress;
    // With a 1000 ms period, 250 ms saved and 1900 ms elapsed, at is 2150 and the position 0.15.
    const qint64 at = m_timer.isActive() ? m_pausedAtMs + m_clock.elapsed() : m_pausedAtMs;
    return qreal(at % m_periodMs) / qreal(m_periodMs);
}

bool TacticalLoopAnimation::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_owner) return false;
    if (event->type() == QEvent::Show) sync();
    // sync() runs first so the phase is saved on pausing; a hide the program made itself then
    // drops it, so the next show starts at 0.
    if (event->type() == QEvent::Hide) {
        sync();
        // The window system hid it (minimised): a pause like any other, resumed where it stood.
        if (!event->spontaneous()) m_pausedAtMs = 0;
    }
    return false;
}

void TacticalLoopAnimation::sync() {
    const bool tick = m_wanted && m_owner->isVisible() && m_gate.allowsMotion();
    if (tick && !m_timer.isActive()) {
        m_clock.start();
        m_timer.start();
    } else if (!tick && m_timer.isActive()) {
        // Pausing folds the elapsed time into the saved phase, the same value progress() showed:
        // 250 plus 1900 with a 1000 ms period keeps 150. The clock restarts on resume, so only
        // this phase carries over.
        m_pausedAtMs = (m_pausedAtMs + m_clock.elapsed()) % m_periodMs;
        m_timer.stop();
    }
    emitProgress();
}

void TacticalLoopAnimation::emitProgress() {
    const qreal now = progress();
    // m_lastProgress starts at -1, so the first call always emits.
    if (now == m_lastProgress) return;
    m_lastProgress = now;
    Q_EMIT ticked(now);
}
