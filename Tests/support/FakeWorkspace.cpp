/*
 * A recording Workspace for tests: setters store the installed, running and launchable lists and
 * the two outcome flags, each action appends its argument to a log, and the getters return a copy
 * of those logs, with every access going through the one mutex so tests can read from any thread.
 * Lookups also count how often they ran on the main thread, so a test can assert that lookups stay
 * off it. Launching and opening with an application succeed only for names in the launchable list.
 */
#include "FakeWorkspace.h"

#include <QCoreApplication>
#include <QThread>

void FakeWorkspace::setInstalled(const QList<DesktopEntry> &entries) {
    QMutexLocker locker(&m_mutex);
    m_installed = entries;
}

void FakeWorkspace::setRunning(const QList<RunningApplication> &running) {
    QMutexLocker locker(&m_mutex);
    m_running = running;
}

void FakeWorkspace::setLaunchableIds(const QStringList &ids) {
    QMutexLocker locker(&m_mutex);
    m_launchableIds = ids;
}

QStringList FakeWorkspace::openedUrls() const {
    QMutexLocker locker(&m_mutex);
    return m_openedUrls;
}

QStringList FakeWorkspace::revealedPaths() const {
    QMutexLocker locker(&m_mutex);
    return m_revealedPaths;
}

QList<qint64> FakeWorkspace::activatedPids() const {
    QMutexLocker locker(&m_mutex);
    return m_activatedPids;
}

QStringList FakeWorkspace::launchRequests() const {
    QMutexLocker locker(&m_mutex);
    return m_launchRequests;
}

QList<QPair<QString, QString>> FakeWorkspace::openedPaths() const {
    QMutexLocker locker(&m_mutex);
    return m_openedPaths;
}

// The lock is released before done runs, so a callback that reads this object back, for example
// through openedUrls(), does not block on the mutex. The return is true whatever the accept flag
// says; only done learns the outcome.
bool FakeWorkspace::openUrl(const QString &url, Outcome done) {
    bool accepts;
    {
        QMutexLocker locker(&m_mutex);
        m_openedUrls.append(url);
        accepts = m_acceptsUrls;
    }
    if (done) done(accepts);
    return true;
}

void FakeWorkspace::setAcceptsUrls(bool accepts) {
    QMutexLocker locker(&m_mutex);
    m_acceptsUrls = accepts;
}

void FakeWorkspace::setRevealSucceeds(bool succeeds) {
    QMutexLocker locker(&m_mutex);
    m_revealSucceeds = succeeds;
}

// As with openUrl, the outcome reaches only done and is reported after the lock is dropped; with
// no callback the flag has no effect.
void FakeWorkspace::revealInFileManager(const QString &path, Outcome done) {
    bool succeeds;
    {
        QMutexLocker locker(&m_mutex);
        m_revealedPaths.append(path);
        succeeds = m_revealSucceeds;
    }
    if (done) done(succeeds);
}

QList<DesktopEntry> FakeWorkspace::installedApplications() {
    QMutexLocker locker(&m_mutex);
    noteLookup();
    return m_installed;
}

QList<RunningApplication> FakeWorkspace::runningApplications() {
    QMutexLocker locker(&m_mutex);
    noteLookup();
    return m_running;
}

int FakeWorkspace::mainThreadLookups() const {
    QMutexLocker locker(&m_mutex);
    return m_mainThreadLookups;
}

// Callers already hold m_mutex, which guards the counter. Comparing with the application object's
// thread needs a QCoreApplication to exist.
void FakeWorkspace::noteLookup() {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) ++m_mainThreadLookups;
}

// The first installed entry, in the order given to setInstalled, whose desktop id or identifier()
// equals id wins; no match gives an empty string.
QString FakeWorkspace::applicationFile(const QString &id) {
    QMutexLocker locker(&m_mutex);
    noteLookup();
    for (const DesktopEntry &entry : m_installed)
        if (entry.desktopId == id || entry.identifier() == id) return entry.path;
    return {};
}

bool FakeWorkspace::activate(const RunningApplication &application) {
    QMutexLocker locker(&m_mutex);
    m_activatedPids.append(application.pid);
    return true;
}

// Every request is logged, failing ones too; success needs an exact match in the launchable list.
bool FakeWorkspace::launchApplication(const QString &idOrPath) {
    QMutexLocker locker(&m_mutex);
    m_launchRequests.append(idOrPath);
    return m_launchableIds.contains(idOrPath);
}

// Success is decided by appName alone; the path is only logged.
bool FakeWorkspace::openPathWithApplication(const QString &path, const QString &appName) {
    QMutexLocker locker(&m_mutex);
    m_openedPaths.append({path, appName});
    return m_launchableIds.contains(appName);
}
