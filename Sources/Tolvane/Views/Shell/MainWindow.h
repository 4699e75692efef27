#pragma once

#include "Views/Shell/ShellContext.h"
#include "Views/Shell/WindowDragGesture.h"

#include <QList>
#include <QWidget>

class ContentView;
class WindowControlButton;
class WindowEdgeGrip;
class WindowPlacement;

// The one frameless main window: at least 1100 × 700, on the dark canvas; 1380 × 860 and centred
// on the first start, afterwards where and as large as it was left (see WindowPlacement). The main
// view fills it from the top edge; small close / minimise / zoom controls sit at the top-left
// (minimise hides the window where the compositor ignores minimising), dragging empty background
// moves the window (a click does not) and its edges resize it. A window that stepped aside or was
// hidden shows itself again when the program comes forward. Closing it ends the program.
class MainWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr QSize defaultSize{1380, 860};
    static constexpr QSize minimumContentSize{1100, 700};

    explicit MainWindow(const ShellContext &context, QWidget *parent = nullptr);
    ContentView *contentView() const { return m_content; }
    WindowPlacement *placement() const { return m_placement; }
    // Shows the window (restoring it when minimised) and brings it to the front.
    void bringToFront();
    // What Alt+Space does: the windows page comes forward with a fresh list.
    void summonSwitcher();

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

  private:
    AppNotifications &m_notifications;
    MotionGate &m_gate;
    const bool m_minimizeHides;
    ContentView *m_content;
    WindowPlacement *m_placement = nullptr;
    QList<WindowControlButton *> m_controls;
    QList<WindowEdgeGrip *> m_grips;
    WindowDragGesture m_move;
};
