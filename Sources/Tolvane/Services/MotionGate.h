#pragma once

#include <QObject>

// Says whether the program's continuous animations may run: the list's auto-scroll, the pulses,
// shimmers and spins, the one-second clock and the map page's own motion. One object, made at
// start-up and handed to the widgets that consult and follow it; what feeds it (the window's
// visibility, the screen lock, the user's idleness, the reduced-motion preference) lives elsewhere.
// Main thread only.
class MotionGate : public QObject {
    Q_OBJECT
  public:
    explicit MotionGate(QObject *parent = nullptr) : QObject(parent) {}

    // Someone can see the window: it is mapped on the current desktop, not minimised and not fully
    // covered (false otherwise).
    void setWindowSeen(bool seen);
    // The screen is locked or blanked.
    void setScreenAway(bool away);
    // Nobody is at the display: no keyboard or pointer input for a while, or the display server
    // blanked the screen.
    void setUserAway(bool away);
    void setReducedMotion(bool reduced);

    bool windowSeen() const { return m_windowSeen; }
    bool screenAway() const { return m_screenAway; }
    bool userAway() const { return m_userAway; }
    // Anything on screen can be seen by someone: the clock ticks, and nothing else runs otherwise.
    bool isSeen() const { return m_windowSeen && !m_screenAway && !m_userAway; }
    bool reducesMotion() const { return m_reduced; }
    // Decorative motion may run: seen, and not reduced.
    bool allowsMotion() const { return isSeen() && !m_reduced; }

    // Every animation frame and clock tick is counted, and every repaint of the window, for the
    // diagnostic line that TOLVANE_MOTION_TRACE=1 logs at each change ("motion: seen=… frames=N
    // paints=M", both since the last line).
    void countFrame() { ++m_frames; }
    void countPaint() { ++m_paints; }

  Q_SIGNALS:
    // One of the answers above may have changed.
    void changed();

  private:
    void set(bool &flag, bool value);

    bool m_windowSeen = true;
    bool m_screenAway = false;
    bool m_userAway = false;
    bool m_reduced = false;
    quint64 m_frames = 0;
    quint64 m_paints = 0;
};
