#pragma once

class QWindow;

// How the window manager places the main window: as an ordinary window, or in the desktop layer
// (above the wallpaper, below every ordinary window, on every desktop, out of the task bar and
// pager), and whether pointer input reaches it or passes through to what lies below. The X11
// implementation is X11DesktopLayer; tests use their own.
class DesktopLayerWindow {
  public:
    virtual ~DesktopLayerWindow() = default;
    virtual void setLayered(QWindow &window, bool layered) = 0;
    virtual void setPointerPassThrough(QWindow &window, bool passThrough) = 0;
};
