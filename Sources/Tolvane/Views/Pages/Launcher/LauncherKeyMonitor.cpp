#include "LauncherKeyMonitor.h"

#include <QKeyEvent>

LauncherKeyMonitor::LauncherKeyMonitor(Handlers handlers) : m_handlers(std::move(handlers)) {}

void LauncherKeyMonitor::start() {
    m_monitor.start([this](const QKeyEvent &event) { return handleKey(event.key(), event.modifiers()); });
}

void LauncherKeyMonitor::stop() {
    m_monitor.stop();
}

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
