/*
 * One mutex guards every access, so tests can set owners and read activations while another thread
 * calls the provider.
 */
#include "FakeRunningWindows.h"

void FakeRunningWindows::setOwners(const QList<RunningWindowOwner> &owners) {
    QMutexLocker locker(&m_mutex);
    m_owners = owners;
}

QList<quint32> FakeRunningWindows::activated() const {
    QMutexLocker locker(&m_mutex);
    return m_activated;
}

QList<RunningWindowOwner> FakeRunningWindows::runningWindowOwners() {
    QMutexLocker locker(&m_mutex);
    return m_owners;
}

// Records activations in call order and always reports success.
bool FakeRunningWindows::activateWindow(quint32 windowId) {
    QMutexLocker locker(&m_mutex);
    m_activated.append(windowId);
    return true;
}
