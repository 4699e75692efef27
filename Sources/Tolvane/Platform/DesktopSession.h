#pragma once

#include "Platform/GlobalHotKey.h"
#include "Platform/OwnWindowActivation.h"
#include "Platform/WindowServer.h"

#include <memory>

// The kind of desktop session the program runs in, and the window server and global hot key that
// fit it: the one place that chooses between X11 and Wayland backends.
namespace DesktopSession {
enum class Backend {
    x11,     // an X11 display with an EWMH window manager
    wlroots, // a Wayland compositor offering the wlroots foreign-toplevel manager
    kwin,    // KDE Plasma's KWin: its window-management interface, granted or not
    gnome,   // GNOME on Wayland: running applications from processes, no window list
    wayland, // another Wayland compositor: only its X11 (Xwayland) clients can be seen
};

// Wayland when $WAYLAND_DISPLAY is set (or the login manager says the session is one); decided
// once, on first use.
Backend backend();
// A window server for the session's backend.
std::shared_ptr<WindowServer> createWindowServer();
// The global hot key for the session's backend: X11 grabs the key itself; Wayland gives global keys
// only through the desktop portal.
std::unique_ptr<GlobalHotKey> createGlobalHotKey();
// Where the program's own window comes forward through the window list (a Wayland window list
// it can read); nothing where Qt's own activation does it (X11) or nothing lists windows.
std::unique_ptr<OwnWindowActivation> createOwnWindowActivation(std::shared_ptr<WindowServer> server,
                                                               qint64 selfPID, const QString &appId);
} // namespace DesktopSession
