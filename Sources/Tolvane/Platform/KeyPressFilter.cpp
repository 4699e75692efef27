/*
 * Installs a callback as an application-wide event filter for the object's lifetime and hands it
 * only key presses.
 */
#include "KeyPressFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

KeyPressFilter::KeyPressFilter(std::function<bool(const QKeyEvent &)> handler, QObject *parent)
    : QObject(parent), handler(std::move(handler)) {
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

KeyPressFilter::~KeyPressFilter() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool KeyPressFilter::eventFilter(QObject *, QEvent *event) {
    // Any other event returns false, so Qt delivers it as usual.
    if (event->type() != QEvent::KeyPress) return false;
    return handler(static_cast<const QKeyEvent &>(*event));
}
