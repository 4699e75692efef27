#include "FakeAccessibility.h"

void FakeAccessibility::setTrusted(bool value) {
    QMutexLocker lock(&mutex);
    trusted = value;
}

void FakeAccessibility::setWindows(qint32 pid, const QList<AccessibleWindow> &windows) {
    QMutexLocker lock(&mutex);
    windowsByPid.insert(pid, windows);
}

bool FakeAccessibility::isTrusted() {
    QMutexLocker lock(&mutex);
    return trusted;
}

bool FakeAccessibility::requestTrust() {
    QMutexLocker lock(&mutex);
    trusted = trusted || grantsOnRequest;
    return trusted;
}

std::optional<QList<AccessibleWindow>> FakeAccessibility::windows(qint32 pid) {
    QMutexLocker lock(&mutex);
    if (!windowsByPid.contains(pid)) return std::nullopt;
    return windowsByPid.value(pid);
}
