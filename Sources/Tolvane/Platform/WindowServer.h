#pragma once

#include "Platform/RunningWindowsProvider.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

// One top-level window as the window server reports it. Absent values are what the server did not
// give; the window catalog decides what to do with them.
struct ServerWindow {
    quint32 number = 0;             // the X window id; on Wayland a number the server gives each toplevel
    std::optional<qint32> ownerPID; // _NET_WM_PID, KWin's pid; wlroots does not tell
    QString appId;                  // the Wayland app id; empty on X11
    std::optional<qint32> layer;    // 0 for ordinary application windows (normal, dialog), 1 otherwise
    QString ownerName;              // the owning application's name; empty when unknown
    QString ownerIconName;          // Icon of the owner's desktop entry (theme name or path); may be empty
    std::optional<QString> title;   // _NET_WM_NAME, else WM_NAME decoded by its type
    std::optional<double> alpha;    // _NET_WM_WINDOW_OPACITY as a fraction
    QRectF bounds; // the frame in root coordinates, logical pixels; null where unknown (wlroots)
};

// What tells whether a switch to a window happened (WindowSwitchRule decides it).
struct ActivationFacts {
    std::optional<quint32> activeWindow;
    // The windows the active one is transient for (WM_TRANSIENT_FOR), nearest first.
    QList<quint32> activeOwners;
    // Whether the requested window takes the input focus: false for an ICCCM "no input" window
    // (WM_HINTS input false), which a window manager raises but never makes active.
    bool takesFocus = true;
    // Read only for a window that does not take the focus: the front-most ordinary window on
    // screen and the windows it is transient for.
    std::optional<quint32> topWindow;
    QList<quint32> topOwners;
};

// The window server as the window catalog needs it. The X11 implementation is X11WindowServer;
// tests use their own.
class WindowServer : public RunningWindowsProvider {
  public:
    // Whether other programs' windows and titles can be listed (the "Screen Recording" grant): an
    // X11 display whose window manager publishes the EWMH client list.
    virtual bool canListWindows() = 0;
    // The windows on screen (current desktop or sticky, not minimised), front-most first; nothing
    // when the list cannot be read. Safe to call from a background thread.
    virtual std::optional<QList<ServerWindow>> onScreenWindows() = 0;
    // The window the window manager reports as active (_NET_ACTIVE_WINDOW); nothing when unknown.
    virtual std::optional<quint32> activeWindow() = 0;
    // The facts on the switch to `requested`; a server that knows nothing of transients or input
    // hints gives the active window alone.
    virtual ActivationFacts activationFacts(quint32 /*requested*/) {
        return {activeWindow(), {}, true, std::nullopt, {}};
    }
    // Whether a switch (activateWindow, then activationFacts until it took) is asked for and checked
    // on a worker thread: Wayland backends wait on the compositor for it. X11 asks on the main
    // thread, where Qt's connection gives the user's time stamp.
    virtual bool switchesOffMainThread() const = 0;
    // What the settings call this backend ("X11", "wlroots", "KWin").
    virtual QString backendName() const = 0;
    // Whether the accessibility grant adds anything: titles and exact switching on X11; Wayland
    // backends get them from the compositor or not at all.
    virtual bool usesAccessibility() const = 0;
};
