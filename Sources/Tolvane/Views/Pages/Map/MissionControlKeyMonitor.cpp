/*
 * Turns a key press into one of the map page's actions and runs its handler: route reads the key
 * and modifiers into an Action, and handleKey calls the matching callback and reports whether the
 * key was used.
 */
#include "MissionControlKeyMonitor.h"

MissionControlKeyMonitor::MissionControlKeyMonitor(Handlers handlers) : m_handlers(std::move(handlers)) {}

MissionControlKeyMonitor::Action MissionControlKeyMonitor::route(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad flag that arrow and Enter keys carry is no modifier here.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Tested before the modifier check below, so Ctrl+K still counts with Shift, Alt or Meta also
    // held, while the other keys count only with nothing held.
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

bool MissionControlKeyMonitor::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    // Returns true even when the handler is empty, so a routed key is swallowed whether or not
    // anyone listens.
    const auto call = [](const auto &callback, auto... args) {
        if (callback) callback(args...);
        return true;
    };
    switch (route(key, modifiers)) {
    case Action::commandK:
        return call(m_handlers.onCommandK);
    case Action::arrowDown:
        return call(m_handlers.onArrow, 1);
    case Action::arrowUp:
        return call(m_handlers.onArrow, -1);
    case Action::enter:
        return call(m_handlers.onEnter);
    case Action::escape:
        return call(m_handlers.onEscape);
    case Action::none:
        break;
    }
    return false;
}
