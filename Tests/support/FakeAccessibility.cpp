/*
 * Each provider call locks the shared mutex and counts itself if it runs on the main thread. While
 * answers are held, it waits on `released`, which frees the mutex until releaseAnswers wakes it.
 * Setters and counters take the same mutex.
 */
#include "FakeAccessibility.h"

#include <QCoreApplication>
#include <QThread>

void FakeAccessibility::noteCall() {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) ++callsOnMainThread;
    // Waiting unlocks `mutex`, so releaseAnswers can take it; the loop waits again after a
    // spurious wake.
    while (holding)
        released.wait(&mutex);
}

void FakeAccessibility::holdAnswers() {
    QMutexLocker lock(&mutex);
    holding = true;
}

void FakeAccessibility::releaseAnswers() {
    QMutexLocker lock(&mutex);
    holding = false;
    released.wakeAll();
}

int FakeAccessibility::mainThreadCalls() const {
    QMutexLocker lock(&mutex);
    return callsOnMainThread;
}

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
    noteCall();
    return trusted;
}

bool FakeAccessibility::requestTrust() {
    QMutexLocker lock(&mutex);
    noteCall();
    // Once trusted, the fake stays trusted even if grantsOnRequest later turns false.
    trusted = trusted || grantsOnRequest;
    return trusted;
}

std::optional<QList<AccessibleWindow>> FakeAccessibility::windows(qint32 pid) {
    QMutexLocker lock(&mutex);
    noteCall();
    // A pid never set gives nullopt, unlike a pid set with an empty list.
    if (!windowsByPid.contains(pid)) return std::nullopt;
    return windowsByPid.value(pid);
}
