#pragma once

#include "Services/DelayScheduler.h"

#include <QObject>

class MotionGate;
class ScreenLockSource;
class UserActivitySource;
class WindowVisibilitySource;

// Feeds the motion gate with who can see the window: the window's own visibility (minimised,
// fully covered, on another desktop, unmapped), the session's screen lock, and the user's presence
// (idle for five minutes, or the display server blanked the screen). The display server tells
// neither idleness nor blanking as it happens, so they are read when they could next have changed:
// while the user is present, when the idle time would reach five minutes (at least every 30 s, to
// notice blanking); while away, every second, to notice the return at once; while the window
// cannot be seen anyway, never.
class VisibilityPolicy : public QObject {
    Q_OBJECT
  public:
    static constexpr int idleAfterMs = 5 * 60 * 1000;
    static constexpr int awayPollMs = 1000;
    static constexpr int presentPollMaxMs = 30 * 1000;

    VisibilityPolicy(WindowVisibilitySource &window, ScreenLockSource &lock, UserActivitySource &activity,
                     DelayScheduler &scheduler, MotionGate &gate, QObject *parent = nullptr);

    // Reads everything once and starts following it.
    void start();

  private:
    void windowChanged();
    void readActivity();

    WindowVisibilitySource &m_window;
    ScreenLockSource &m_lock;
    UserActivitySource &m_activity;
    DelayScheduler &m_scheduler;
    MotionGate &m_gate;
    DelayScheduler::Handle m_nextRead;
    bool m_started = false;
};
