/*
 * Holds the global position of an armed left press. Every press clears it first, so a non-left
 * press disarms the gesture. shouldStart compares the Manhattan travel with the platform drag
 * distance; for example, with a distance of 10, a travel of 10 starts and a travel of 9 does not.
 */
#include "WindowDragGesture.h"

#include <QApplication>
#include <QMouseEvent>

bool WindowDragGesture::press(const QMouseEvent &event) {
    m_pressedAt.reset();
    if (event.button() != Qt::LeftButton) return false;
    m_pressedAt = event.globalPosition().toPoint();
    return true;
}

bool WindowDragGesture::shouldStart(const QMouseEvent &event) {
    if (!m_pressedAt) return false;
    // A move without the button means its release went elsewhere: forget the press.
    if (!(event.buttons() & Qt::LeftButton)) {
        m_pressedAt.reset();
        return false;
    }
    if ((event.globalPosition().toPoint() - *m_pressedAt).manhattanLength() <
        QApplication::startDragDistance())
        return false;
    m_pressedAt.reset();
    return true;
}
