/*
 * Implements the creep's timing on the injected clock. start resets the step clock, userInteracted
 * pushes the pause deadline, and tick turns elapsed time into the next offset, an end hold, or the
 * jump to the top.
 */
#include "AutoScrollMotion.h"

#include "Views/Kit/AutoScrollClock.h"

#include <algorithm>

AutoScrollMotion::AutoScrollMotion(const AutoScrollClock &clock) : m_clock(clock) {}

void AutoScrollMotion::start() {
    m_lastTick = m_clock.now();
    m_holdingAtEnd = false;
}

void AutoScrollMotion::stop() {
    m_holdingAtEnd = false;
}

void AutoScrollMotion::userInteracted() {
    m_pauseUntil = m_clock.now() + interactionPause;
}

bool AutoScrollMotion::isPaused() const {
    return m_clock.now() < m_pauseUntil;
}

std::optional<double> AutoScrollMotion::tick(double offset, double overflow) {
    const double now = m_clock.now();
    // Paused: the step clock is not advanced, so the first step afterwards is capped too.
    if (now < m_pauseUntil) return std::nullopt;
    const double maxOffset = std::max(overflow, 0.0);
    if (maxOffset <= minimumOverflow) return std::nullopt;
    const double dt = now - m_lastTick;
    m_lastTick = now;
    // A clock going backwards yields no step. A 0.5 s stall at 22 points per second moves 0.08 ×
    // 22 = 1.76 points rather than 11.
    const double step = dt >= 0 ? std::min(dt, maxStepSeconds) : 0.0;

    // Once the hold expires, the list jumps to 0 and the restart pause begins.
    if (m_holdingAtEnd) {
        if (now < m_holdAtEndUntil) return std::nullopt;
        m_holdingAtEnd = false;
        m_holdAtEndUntil = -1e300;
        m_pauseUntil = now + restartPause;
        return 0.0;
    }
    // Within half a point of the end counts as arrived, so a fractional last step cannot miss it.
    if (offset >= maxOffset - endTolerance) {
        m_holdingAtEnd = true;
        m_holdAtEndUntil = now + endHold;
        return std::nullopt;
    }
    return std::min(offset + step * m_speed, maxOffset);
}
