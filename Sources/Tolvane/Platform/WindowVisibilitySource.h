#pragma once

#include <QObject>

// What the window system says about the program's window, as far as it is known. Facts nobody
// reports keep the values that let the window count as seen.
struct WindowVisibility {
    bool mapped = true;          // shown by the window system at all (Qt's "exposed")
    bool minimised = false;      // iconified (_NET_WM_STATE_HIDDEN)
    bool fullyObscured = false;  // X11 VisibilityNotify: other windows cover all of it
    bool onOtherDesktop = false; // _NET_WM_DESKTOP is not the current desktop (and not sticky)

    bool isSeen() const { return mapped && !minimised && !fullyObscured && !onOtherDesktop; }
    bool operator==(const WindowVisibility &) const = default;
};

// Follows one window's visibility. The X11 implementation is X11WindowVisibility; tests use their own.
class WindowVisibilitySource : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    virtual WindowVisibility visibility() const = 0;

  Q_SIGNALS:
    void visibilityChanged();
};
