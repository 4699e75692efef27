#include "MissionControlKeyMonitor.h"

#include <QKeyEvent>

void MissionControlKeyMonitor::attach() {
    m_monitor.start([this](const QKeyEvent &event) { return handle(event.key(), event.modifiers()); });
}

MissionControlKeyMonitor::Action MissionControlKeyMonitor::route(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad flag that arrow and Enter keys carry is no modifier here.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held.testFlag(Qt::ControlModifier) && key == Qt::Key_K) return Action::commandK;
    if (held) return Action::none;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Action::enter;
    case Qt::Key_Escape:
        return Action::escape;
    case Qt::Key_Down:
        return Action::arrowDown;
    case Qt::Key_Up:
        return Action::arrowUp;
    default:
        return Action::none;
    }
}

bool MissionControlKeyMonitor::handle(int key, Qt::KeyboardModifiers modifiers) {
    const auto call = [](const auto &callback, auto... args) {
        if (callback) callback(args...);
        return true;
    };
    switch (route(key, modifiers)) {
    case Action::commandK:
        return call(onCommandK);
    case Action::arrowDown:
        return call(onArrow, 1);
    case Action::arrowUp:
        return call(onArrow, -1);
    case Action::enter:
        return call(onEnter);
    case Action::escape:
        return call(onEscape);
    case Action::none:
        break;
    }
    return false;
}
