#pragma once

#include "Platform/DesktopLayerWindow.h"
#include "Platform/X11Connection.h"

// The desktop layer through EWMH: _NET_WM_STATE_BELOW, _STICKY, _SKIP_TASKBAR and _SKIP_PAGER
// plus _NET_WM_DESKTOP = all desktops, written as properties before the window is mapped and
// asked of the window manager by client messages after. These states (rather than the desktop
// window type) can be dropped and taken again while the window is shown, which a summon needs.
// Pointer pass-through is an empty input shape (the X Shape extension). Without X11 it does
// nothing.
class X11DesktopLayer : public DesktopLayerWindow {
  public:
    void setLayered(QWindow &window, bool layered) override;
    void setPointerPassThrough(QWindow &window, bool passThrough) override;

  private:
    bool isMapped(xcb_window_t window);
    void setStates(xcb_window_t window, bool mapped, bool on);
    void setAllDesktops(xcb_window_t window, bool mapped, bool on);
    uint32_t currentDesktop();

    X11Connection x11;
};
