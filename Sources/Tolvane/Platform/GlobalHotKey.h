#pragma once

#include <functional>

// A system-wide key combination (Alt+Space) delivered to this program whatever window is active.
// The X11 implementation is X11GlobalHotKey; tests use their own.
class GlobalHotKey {
  public:
    // The X11 implementation's status when there is no X11 display to grab keys on.
    static constexpr int noDisplayStatus = -1;

    virtual ~GlobalHotKey() = default;
    // Takes Alt+Space; `onPress` then runs on the main thread at each press. Returns 0 when the
    // key really is ours, else a failure status (the X error code when the server refused it).
    virtual int registerAltSpace(std::function<void()> onPress) = 0;
    // Gives the key back; no press is delivered afterwards.
    virtual void unregister() = 0;
};
