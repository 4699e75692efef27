#pragma once

#include <QtGlobal>
#include <optional>

// One reading of the user's activity as the display server keeps it.
struct UserActivity {
    qint64 idleMilliseconds = 0; // since the last keyboard or pointer input anywhere on the display
    bool screenBlanked = false;  // the display server's screensaver is on or the monitor is powered down
};

// Read on demand (nothing pushes these facts). The X11 implementation is X11UserActivity; tests
// use their own.
class UserActivitySource {
  public:
    virtual ~UserActivitySource() = default;
    // Nothing when the display server cannot tell (no X11, no screensaver extension).
    virtual std::optional<UserActivity> read() = 0;
};
