#pragma once

#include "ManualDelayScheduler.h"
#include "Platform/DesktopAnimationSource.h"
#include "Platform/ScreenLockSource.h"
#include "Platform/UserActivitySource.h"
#include "Platform/WindowVisibilitySource.h"

// Stand-ins for what the window system, the session and the desktop say about who can see the
// program, set by the tests.
class FakeWindowVisibility : public WindowVisibilitySource {
    Q_OBJECT
  public:
    WindowVisibility visibility() const override { return m_visibility; }
    void set(const WindowVisibility &visibility);

  private:
    WindowVisibility m_visibility;
};

class FakeScreenLock : public ScreenLockSource {
    Q_OBJECT
  public:
    bool isLocked() const override { return m_locked; }
    void setLocked(bool locked);

  private:
    bool m_locked = false;
};

// The user's idle time runs on the scheduler's manual clock from the last input.
class FakeUserActivity : public UserActivitySource {
  public:
    explicit FakeUserActivity(const ManualDelayScheduler &clock) : m_clock(clock) {}
    std::optional<UserActivity> read() override;
    void input() { m_lastInput = m_clock.now(); }
    void setBlanked(bool blanked) { m_blanked = blanked; }
    void setKnown(bool known) { m_known = known; }
    int reads() const { return m_reads; }

  private:
    const ManualDelayScheduler &m_clock;
    qint64 m_lastInput = 0;
    bool m_blanked = false;
    bool m_known = true;
    int m_reads = 0;
};

class FakeDesktopAnimations : public DesktopAnimationSource {
    Q_OBJECT
  public:
    std::optional<bool> animationsEnabled() const override { return m_enabled; }
    void set(std::optional<bool> enabled);

  private:
    std::optional<bool> m_enabled;
};
