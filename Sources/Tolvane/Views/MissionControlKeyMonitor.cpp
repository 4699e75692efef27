/*
 * Turns a few key presses into callbacks for the map page. attach() installs the object as an
 * event filter on the whole application. eventFilter picks out the window-level delivery of each
 * key press, and route() maps its key and modifiers to an Action. handle() then runs the matching
 * callback and reports whether the press is swallowed.
 */
#include "MissionControlKeyMonitor.h"

#include <QCoreApplication>
#include <QKeyEvent>

MissionControlKeyMonitor::~MissionControlKeyMonitor() {
    detach();
}

void MissionControlKeyMonitor::attach() {
    // Removing the filter first keeps it installed at most once.
    detach();
    // Without an application instance the monitor stays detached.
    if (!QCoreApplication::instance()) return;
    QCoreApplication::instance()->installEventFilter(this);
    m_attached = true;
}

void MissionControlKeyMonitor::detach() {
    if (!m_attached) return;
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    m_attached = false;
}

MissionControlKeyMonitor::Action MissionControlKeyMonitor::route(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad flag that arrow and Enter keys carry is no modifier here.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Example: Ctrl+Shift+K still routes to commandK, while Shift+↓ falls to none on the next
    // line.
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
        // A matching press is swallowed even when its callback is unset.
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

bool MissionControlKeyMonitor::eventFilter(QObject *watched, QEvent *event) {
    // A press reaches the top-level window first and its widgets afterwards: act on it once.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType()) return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Returning true stops the press from reaching the widgets.
    return handle(key->key(), key->modifiers());
}
