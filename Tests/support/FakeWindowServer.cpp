/*
 * The window list is optional; without one, canListWindows is false and owner lists are empty. The
 * next scan can be held until the test releases it. Owner lookups, activation and active-window
 * queries count main-thread calls and sleep a set delay first. Every state change goes through one
 * mutex.
 */
#include "FakeWindowServer.h"

#include <QCoreApplication>
#include <QThread>

void FakeWindowServer::setWindows(std::optional<QList<ServerWindow>> list) {
    QMutexLocker lock(&mutex);
    windows = std::move(list);
}

QList<quint32> FakeWindowServer::activated() const {
    QMutexLocker lock(&mutex);
    return activations;
}

int FakeWindowServer::scanCount() const {
    QMutexLocker lock(&mutex);
    return scans;
}

bool FakeWindowServer::canListWindows() {
    QMutexLocker lock(&mutex);
    return windows.has_value();
}

void FakeWindowServer::holdNextScan() {
    QMutexLocker lock(&mutex);
    holdNext = true;
}

void FakeWindowServer::releaseHeldScan() {
    QMutexLocker lock(&mutex);
    holding = false;
    released.wakeAll();
}

std::optional<QList<ServerWindow>> FakeWindowServer::onScreenWindows() {
    QMutexLocker lock(&mutex);
    ++scans;
    // The list is copied before any hold, so a held scan returns what was set when it was called,
    // even if the test changes it meanwhile.
    const std::optional<QList<ServerWindow>> seen = windows;
    // Clearing the flag means only one scan is held for each holdNextScan.
    if (std::exchange(holdNext, false)) {
        holding = true;
        // Waiting frees the mutex so releaseHeldScan can clear `holding`; the loop waits again
        // after a spurious wake.
        while (holding)
            released.wait(&mutex);
    }
    return seen;
}

void FakeWindowServer::setSwitchesOffMainThread(bool off) {
    QMutexLocker lock(&mutex);
    offMainThread = off;
}

bool FakeWindowServer::switchesOffMainThread() const {
    QMutexLocker lock(&mutex);
    return offMainThread;
}

void FakeWindowServer::setSwitchCallDelay(int ms) {
    QMutexLocker lock(&mutex);
    switchCallDelayMs = ms;
}

int FakeWindowServer::switchCallsOnMainThread() const {
    QMutexLocker lock(&mutex);
    return switchMainThreadCalls;
}

void FakeWindowServer::answerSwitchCall() {
    int delay = 0;
    {
        QMutexLocker lock(&mutex);
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) ++switchMainThreadCalls;
        delay = switchCallDelayMs;
    }
    // The sleep runs after the lock is released, so test setters and other calls are not blocked
    // during the delay.
    QThread::msleep(delay);
}

QList<RunningWindowOwner> FakeWindowServer::runningWindowOwners() {
    answerSwitchCall();
    QMutexLocker lock(&mutex);
    QList<RunningWindowOwner> owners;
    // Only layer-0 windows that have a pid become owners. The owner name fills two fields and the
    // last is left empty.
    for (const ServerWindow &window : windows.value_or(QList<ServerWindow>())) {
        if (window.ownerPID && window.layer == 0)
            owners.append({window.number, *window.ownerPID, window.ownerName, window.ownerName, {}});
    }
    return owners;
}

void FakeWindowServer::setRefusesActivation(bool refusing) {
    QMutexLocker lock(&mutex);
    refuses = refusing;
}

bool FakeWindowServer::activateWindow(quint32 windowId) {
    answerSwitchCall();
    QMutexLocker lock(&mutex);
    activations.append(windowId);
    // The call is recorded and reports true even when refusing; refusal only leaves the active
    // window unchanged.
    if (!refuses) active = windowId;
    return true;
}

std::optional<quint32> FakeWindowServer::activeWindow() {
    answerSwitchCall();
    QMutexLocker lock(&mutex);
    return active;
}

// Builds a layer-0 window with a pid, so runningWindowOwners always includes it.
ServerWindow serverWindow(quint32 number, qint32 pid, const QString &owner,
                          const std::optional<QString> &title, QRectF bounds) {
    ServerWindow window;
    window.number = number;
    window.ownerPID = pid;
    window.layer = 0;
    window.ownerName = owner;
    window.title = title;
    window.bounds = bounds;
    return window;
}
