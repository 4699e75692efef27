#include "LauncherKeyMonitor.h"

LauncherKeyMonitor::LauncherKeyMonitor(Handlers handlers) : m_handlers(std::move(handlers)) {}

bool LauncherKeyMonitor::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    // Qt reports K for both letter cases; Shift does not matter.
    if (modifiers.testFlag(Qt::ControlModifier) && key == Qt::Key_K) {
        m_handlers.onCommandK();
        return true;
    }
    if (m_handlers.searchFocused()) return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_handlers.onEnter();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        m_handlers.onArrow(-1);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        m_handlers.onArrow(+1);
        return true;
    default:
        return false;
    }
}
