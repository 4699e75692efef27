#pragma once

#include <QString>

#include <functional>

// A system-wide key combination (Alt+Space) delivered to this program whatever window is active.
// The X11 implementation is X11GlobalHotKey, the Wayland one PortalGlobalHotKey; tests use their own.
class GlobalHotKey {
  public:
    // The X11 implementation's status when there is no X11 display to grab keys on.
    static constexpr int noDisplayStatus = -1;
    // The answer comes later (the desktop may first ask the user): see setLateStatusHandler.
    static constexpr int pendingStatus = -2;
    // No GlobalShortcuts portal on the session bus.
    static constexpr int noPortalStatus = -3;
    // The portal answered but bound nothing (the user or the desktop refused).
    static constexpr int refusedStatus = -4;
    // Nothing asked for (yet), or given back.
    static constexpr int unregisteredStatus = -5;

    virtual ~GlobalHotKey() = default;
    // Takes Alt+Space; `onPress` then runs on the main thread at each press. Returns 0 when the
    // key really is ours, else a failure status (the X error code when the server refused it).
    virtual int registerAltSpace(std::function<void()> onPress) = 0;
    // Gives the key back; no press is delivered afterwards.
    virtual void unregister() = 0;
    // Where registerAltSpace returned pendingStatus, `onStatus` later gets the final status (0 when
    // bound), on the main thread. Keys that always answer at once ignore it.
    virtual void setLateStatusHandler(std::function<void(int status)> onStatus) { (void)onStatus; }
    // Where a press comes with an activation token (the portal's, on Wayland), `onToken` gets it
    // just before the press is delivered.
    virtual void setActivationTokenHandler(std::function<void(const QString &token)> onToken) {
        (void)onToken;
    }
};
