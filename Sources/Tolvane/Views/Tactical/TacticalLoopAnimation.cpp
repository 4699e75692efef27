/*
 * Emits a repeating phase from a 33 ms timer. `ticked` carries the position in a cycle of
 * periodMs, read from an elapsed clock that restarts whenever ticking starts. An event filter on
 * the owner catches show and hide. sync() then runs the timer only while the animation is wanted
 * and the owner is visible.
 */
#include "TacticalLoopAnimation.h"

#include <QEvent>
#include <QWidget>

namespace {
// The same frame rate as the auto-scrolling list: smooth enough for small marks, calm on the CPU.
constexpr int frameIntervalMs = 33;
} // namespace

TacticalLoopAnimation::TacticalLoopAnimation(QWidget *owner, int periodMs)
    : QObject(owner), m_owner(owner), m_periodMs(qMax(1, periodMs)) {
    m_timer.setInterval(frameIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { Q_EMIT ticked(progress()); });
    owner->installEventFilter(this);
}

void TacticalLoopAnimation::setWanted(bool wanted) {
    if (m_wanted == wanted) return;
    m_wanted = wanted;
    sync();
}

qreal TacticalLoopAnimation::progress() const {
    if (!m_timer.isActive()) return 0;
    // For a period of 1000 ms and 2350 ms elapsed, this returns 350 / 1000 = 0.35.
    return qreal(m_clock.elapsed() % m_periodMs) / qreal(m_periodMs);
}

bool TacticalLoopAnimation::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_owner && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) sync();
    return false;
}

void TacticalLoopAnimation::sync() {
    const bool tick = m_wanted && m_owner->isVisible();
    if (tick == m_timer.isActive()) return;
    if (tick) {
        m_clock.start();
        m_timer.start();
    } else {
        m_timer.stop();
    }
    // Emits once on each start or stop; after a stop, progress() reports 0.
    Q_EMIT ticked(progress());
}
