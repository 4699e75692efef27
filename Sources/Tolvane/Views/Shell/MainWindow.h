#pragma once

#include "Views/Shell/ShellContext.h"
#include "Views/Shell/WindowDragGesture.h"

#include <QList>
#include <QWidget>

class ContentView;
class WindowControlButton;
class WindowEdgeGrip;

// The one frameless main window: 1380 × 860 by default, centred, at least 1100 × 700, on the
// dark canvas. The main view fills it from the top edge; small close / minimise / zoom controls
// sit at the top-left, dragging empty background moves the window (a click does not) and its
// edges resize it.
// Closing it ends the program.
class MainWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr QSize defaultSize{1380, 860};
    static constexpr QSize minimumContentSize{1100, 700};

    explicit MainWindow(const ShellContext &context, QWidget *parent = nullptr);
    ContentView *contentView() const { return m_content; }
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
    ContentView *m_content;
    QList<WindowControlButton *> m_controls;
    QList<WindowEdgeGrip *> m_grips;
    WindowDragGesture m_move;
};
