#pragma once

#include "Platform/UserActivitySource.h"

#include <memory>

class X11Connection;

// The user's activity as the X server keeps it: the idle time and state of the MIT-SCREEN-SAVER
// extension, and the monitor's power level from DPMS. Reads nothing without an X11 display or the
// extension.
class X11UserActivity : public UserActivitySource {
  public:
    X11UserActivity();
    ~X11UserActivity() override;
    std::optional<UserActivity> read() override;

  private:
    std::unique_ptr<X11Connection> m_x11;
    bool m_hasScreenSaver = false;
    bool m_hasDPMS = false;
};
