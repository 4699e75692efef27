/*
 * Lays an invisible grip along one edge or corner of its parent window and turns a real drag on it
 * into a system resize through WindowDragGesture. place reads the parent's current size, so the
 * grip only follows the window when place is called again.
 */
#include "WindowEdgeGrip.h"

#include <QMouseEvent>
#include <QWindow>

namespace {
Qt::CursorShape cursorFor(Qt::Edges edges) {
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
        return Qt::SizeBDiagCursor;
    if (edges & (Qt::LeftEdge | Qt::RightEdge)) return Qt::SizeHorCursor;
    return Qt::SizeVerCursor;
}
} // namespace

WindowEdgeGrip::WindowEdgeGrip(Qt::Edges edges, QWidget *window) : QWidget(window), m_edges(edges) {
    setCursor(cursorFor(edges));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
}

void WindowEdgeGrip::place() {
    const QSize area = parentWidget()->size();
    const bool left = m_edges & Qt::LeftEdge;
    const bool right = m_edges & Qt::RightEdge;
    const bool top = m_edges & Qt::TopEdge;
    const bool bottom = m_edges & Qt::BottomEdge;
    const bool corner = (left || right) && (top || bottom);
    // Edge strips stop cornerSize short of each end and leave those squares to the corner grips.
    // In an 800 by 600 window, the top grip is 784 by 5 at (8, 0) and the bottom-right grip is 8
    // by 8 at (792, 592).
    const int w = corner ? cornerSize : (left || right) ? thickness : area.width() - 2 * cornerSize;
    const int h = corner ? cornerSize : (top || bottom) ? thickness : area.height() - 2 * cornerSize;
    const int x = left ? 0 : right ? area.width() - w : cornerSize;
    const int y = top ? 0 : bottom ? area.height() - h : cornerSize;
    setGeometry(x, y, w, h);
    // raise keeps the grip above its sibling widgets so that it receives the mouse first.
    raise();
}

void WindowEdgeGrip::mousePressEvent(QMouseEvent *event) {
    // A maximised window, or one without a native window handle, is never armed, so the move
    // handler never starts a resize for it.
    if (window()->windowHandle() && !window()->isMaximized()) m_resize.press(*event);
}

void WindowEdgeGrip::mouseMoveEvent(QMouseEvent *event) {
    if (m_resize.shouldStart(*event)) window()->windowHandle()->startSystemResize(m_edges);
}

void WindowEdgeGrip::mouseReleaseEvent(QMouseEvent *) {
    m_resize.release();
}
