#pragma once

#include "Views/Shell/WindowDragGesture.h"

#include <QWidget>

// An invisible strip along an edge (or a square at a corner) of the frameless window; dragging
// it hands the resize to the window manager, which also enforces the minimum size.
class WindowEdgeGrip : public QWidget {
    Q_OBJECT
  public:
    static constexpr int thickness = 5;
    static constexpr int cornerSize = 8;

    WindowEdgeGrip(Qt::Edges edges, QWidget *window);
    Qt::Edges edges() const { return m_edges; }
    // Re-places the grip along its edge of the window.
    void place();

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    Qt::Edges m_edges;
    WindowDragGesture m_resize;
};
