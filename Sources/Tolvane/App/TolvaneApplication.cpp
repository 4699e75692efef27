/*
 * Application object whose notify brackets each main-thread delivery for an optional stall
 * watchdog.
 */
#include "TolvaneApplication.h"

#include "App/StallWatchdog.h"

#include <QThread>

TolvaneApplication::TolvaneApplication(int &argc, char **argv) : QApplication(argc, argv) {
    m_watchdog = StallWatchdog::createIfRequested();
}

bool TolvaneApplication::notify(QObject *receiver, QEvent *event) {
    // Deliveries on other threads pass through unrecorded; the watchdog's stack is for the main
    // thread only.
    if (!m_watchdog || QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
    m_watchdog->eventStarted(receiver, event);
    const bool handled = QApplication::notify(receiver, event);
    m_watchdog->eventFinished();
    return handled;
}
