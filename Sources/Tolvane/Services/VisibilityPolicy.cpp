/*
 * Feeds the motion gate with window visibility, screen lock and user idleness. start() connects
 * the sources and reads each once. readActivity reschedules itself through the handle m_nextRead,
 * and windowChanged cancels that handle.
 */
#include "VisibilityPolicy.h"

#include "Platform/ScreenLockSource.h"
#include "Platform/UserActivitySource.h"
#include "Platform/WindowVisibilitySource.h"
#include "Services/MotionGate.h"

#include <algorithm>

VisibilityPolicy::VisibilityPolicy(WindowVisibilitySource &window, ScreenLockSource &lock,
                                   UserActivitySource &activity, DelayScheduler &scheduler, MotionGate &gate,
                                   QObject *parent)
    : QObject(parent), m_window(window), m_lock(lock), m_activity(activity), m_scheduler(scheduler),
      m_gate(gate) {}

void VisibilityPolicy::start() {
    // A second start() would connect every signal twice, so it returns at once.
    if (m_started) return;
    m_started = true;
    connect(&m_window, &WindowVisibilitySource::visibilityChanged, this, &VisibilityPolicy::windowChanged);
    connect(&m_lock, &ScreenLockSource::lockedChanged, this,
            [this] { m_gate.setScreenAway(m_lock.isLocked()); });
    m_gate.setScreenAway(m_lock.isLocked());
    windowChanged();
}

void VisibilityPolicy::windowChanged() {
    const bool seen = m_window.visibility().isSeen();
    m_gate.setWindowSeen(seen);
    // Cancelling first keeps at most one pending read, whether the window stays seen or not.
    m_nextRead.cancel();
    // Whether anyone is there matters only while the window could be seen; look again on its return.
    if (seen) readActivity();
}

void VisibilityPolicy::readActivity() {
    const std::optional<UserActivity> activity = m_activity.read();
    if (!activity) {
        // The display server cannot tell: count the user as present, and do not ask again.
        m_gate.setUserAway(false);
        return;
    }
    const bool away = activity->idleMilliseconds >= idleAfterMs || activity->screenBlanked;
    m_gate.setUserAway(away);
    const qint64 untilIdle = idleAfterMs - activity->idleMilliseconds;
    // At 240 s idle, untilIdle is 60000 and clamps to 30000. At 299.5 s it is 500 and clamps up to
    // 1000. When away, the delay is always 1000.
    const int delay = away ? awayPollMs : int(std::clamp<qint64>(untilIdle, awayPollMs, presentPollMaxMs));
    m_nextRead = m_scheduler.schedule(delay, [this] { readActivity(); });
}
