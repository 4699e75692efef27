/*
 * Passes each key press the local monitor reports to handleKey() and hands its result back to the
 * monitor.
 */
#include "PageKeyMonitor.h"

#include <QKeyEvent>

void PageKeyMonitor::start() {
    m_monitor.start([this](const QKeyEvent &event) { return handleKey(event.key(), event.modifiers()); });
}
