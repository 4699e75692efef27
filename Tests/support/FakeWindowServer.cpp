#include "FakeWindowServer.h"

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

std::optional<QList<ServerWindow>> FakeWindowServer::onScreenWindows() {
    QMutexLocker lock(&mutex);
    ++scans;
    return windows;
}

QList<RunningWindowOwner> FakeWindowServer::runningWindowOwners() {
    QMutexLocker lock(&mutex);
    QList<RunningWindowOwner> owners;
    for (const ServerWindow &window : windows.value_or(QList<ServerWindow>())) {
        if (window.ownerPID && window.layer == 0)
            owners.append({window.number, *window.ownerPID, window.ownerName, window.ownerName});
    }
    return owners;
}

bool FakeWindowServer::activateWindow(quint32 windowId) {
    QMutexLocker lock(&mutex);
    activations.append(windowId);
    return true;
}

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
