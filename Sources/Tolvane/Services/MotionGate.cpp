/*
 * Holds the four inputs that decide whether motion may run and signals each real change,
 * optionally logging frame and paint counts.
 */
#include "MotionGate.h"

#include "Services/Log.h"

void MotionGate::setWindowSeen(bool seen) {
    set(m_windowSeen, seen);
}

void MotionGate::setScreenAway(bool away) {
    set(m_screenAway, away);
}

void MotionGate::setUserAway(bool away) {
    set(m_userAway, away);
}

void MotionGate::setReducedMotion(bool reduced) {
    set(m_reduced, reduced);
}

void MotionGate::set(bool &flag, bool value) {
    // Repeated values return here, so changed and the trace line come only from real changes.
    if (flag == value) return;
    flag = value;
    static const bool trace = qEnvironmentVariableIntValue("TOLVANE_MOTION_TRACE") == 1;
    if (trace) {
        qCInfo(lcTolvane, "motion: seen=%d window=%d locked=%d away=%d reduced=%d frames=%llu paints=%llu",
               isSeen(), m_windowSeen, m_screenAway, m_userAway, m_reduced,
               static_cast<unsigned long long>(m_frames), static_cast<unsigned long long>(m_paints));
        // The counts restart with each logged line.
        m_frames = 0;
        m_paints = 0;
    }
    Q_EMIT changed();
}
