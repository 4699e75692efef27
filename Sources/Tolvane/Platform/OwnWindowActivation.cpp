/*
 * Finds the program's own window in the server's owner list and activates it on a pool of one
 * thread, so requests run in order, one at a time, off the caller's thread.
 */
#include "OwnWindowActivation.h"

namespace {
// The own window among the owners (front-most first), or nothing.
std::optional<quint32> ownWindow(const QList<RunningWindowOwner> &owners, qint64 selfPID,
                                 const QString &appId) {
    for (const RunningWindowOwner &owner : owners)
        if (owner.pid > 0 ? owner.pid == selfPID : owner.appId == appId) return owner.windowId;
    return std::nullopt;
}
} // namespace

OwnWindowActivation::OwnWindowActivation(std::shared_ptr<WindowServer> server, qint64 selfPID, QString appId)
    : m_server(std::move(server)), m_selfPID(selfPID), m_appId(std::move(appId)) {
    m_thread.setMaxThreadCount(1);
}

OwnWindowActivation::~OwnWindowActivation() {
    m_thread.clear();
    m_thread.waitForDone();
}

void OwnWindowActivation::request() {
    m_thread.start([server = m_server, selfPID = m_selfPID, appId = m_appId] {
        if (const std::optional<quint32> window = ownWindow(server->runningWindowOwners(), selfPID, appId))
            server->activateWindow(*window);
    });
}
