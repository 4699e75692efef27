/*
 * Routes keys to the page's handlers in a fixed order: page ownership first, then Ctrl+K, then
 * Alt+digit, then Return/Enter and arrows unless the search field has focus. It returns true only
 * when a handler took the key.
 */
#include "LauncherKeyMonitor.h"

LauncherKeyMonitor::LauncherKeyMonitor(Handlers handlers) : m_handlers(std::move(handlers)) {}

bool LauncherKeyMonitor::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!m_handlers.pageHasKeys()) return false;
    // Qt reports K for both letter cases; Shift does not matter.
    if (modifiers.testFlag(Qt::ControlModifier) && key == Qt::Key_K) {
        m_handlers.onCommandK();
        return true;
    }
    // Only the four modifier flags are compared, so extra flags such as keypad do not stop
    // Alt+digit from matching, and it must be Alt alone.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held == Qt::AltModifier && key >= Qt::Key_1 && key <= Qt::Key_9) {
        // Qt::Key_0 to Key_9 are consecutive, so Key_3 − Key_0 gives 3.
        m_handlers.onAltDigit(key - Qt::Key_0);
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
