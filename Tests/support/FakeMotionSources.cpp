/*
 * Each setter emits its change signal only when the value actually differs. FakeUserActivity
 * reports idle time from the manual clock and counts every read.
 */
#include "FakeMotionSources.h"

void FakeWindowVisibility::set(const WindowVisibility &visibility) {
    if (visibility == m_visibility) return;
    m_visibility = visibility;
    Q_EMIT visibilityChanged();
}

void FakeScreenLock::setLocked(bool locked) {
    if (locked == m_locked) return;
    m_locked = locked;
    Q_EMIT lockedChanged();
}

std::optional<UserActivity> FakeUserActivity::read() {
    ++m_reads;
    if (!m_known) return std::nullopt;
    // Idle time is the manual clock's now minus the last input: input at 2000 and now 5000 give
    // 3000. Reads are counted even when activity is unknown.
    return UserActivity{m_clock.now() - m_lastInput, m_blanked};
}

void FakeDesktopAnimations::set(std::optional<bool> enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    Q_EMIT animationsEnabledChanged();
}
