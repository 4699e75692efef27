#pragma once

#include <QList>
#include <QString>

// A managed top-level window of another program, as the window manager lists it.
struct RunningWindowOwner {
    quint32 windowId = 0;
    qint64 pid = 0;       // _NET_WM_PID or KWin's; X11 windows without one are not listed; 0 on wlroots
    QString wmClassName;  // WM_CLASS instance part
    QString wmClassClass; // WM_CLASS class part
    QString appId;        // the Wayland app id, which stands in for the process there; empty on X11
};

// What the application catalog and the workspace need of the window server: which processes own
// managed windows (front-most first), and bringing one window to the front.
class RunningWindowsProvider {
  public:
    virtual ~RunningWindowsProvider() = default;
    // Empty when there is no X11 window manager (Wayland, no display).
    virtual QList<RunningWindowOwner> runningWindowOwners() = 0;
    // Activates and raises the window; false when that could not be asked of the window manager.
    virtual bool activateWindow(quint32 windowId) = 0;
};
