#pragma once

#include <QPoint>
#include <optional>

class QMouseEvent;

// Decides when a press on the frameless window's background (or an edge) becomes a move (or a
// resize) handed to the window manager: only once the pointer has really travelled with the left
// button held, never on a plain click. A window manager asked to move after the button is already
// up waits for a release that never comes, and the window sticks to the pointer; a tap (a
// touchpad, xdotool) is over within milliseconds, so the press alone must not ask.
class WindowDragGesture {
  public:
    // A left press arms the gesture; true when it did.
    bool press(const QMouseEvent &event);
    // True once, when a move with the button held has gone past the drag distance: the caller
    // starts the system move or resize now. The gesture is then spent.
    bool shouldStart(const QMouseEvent &event);
    // The button went up (or was never seen going up): nothing stays pending.
    void release() { m_pressedAt.reset(); }
    bool isArmed() const { return m_pressedAt.has_value(); }

  private:
    std::optional<QPoint> m_pressedAt;
};
