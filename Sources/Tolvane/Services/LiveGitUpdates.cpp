/*
 * Turns a Git watcher's change reports into quiet, debounced refreshes in the project catalog. The
 * watcher lives on its own low-priority thread and is fed the catalog's roots and projects through
 * queued calls. Its reports come back to this object, where changed project ids gather in one due
 * set, and folder changes in one flag, until a debounce timer fires flush. A periodic timer checks
 * the working trees the watcher does not cover, one per tick in turn. While the motion gate says
 * the window is unseen, flush keeps everything pending; followGate refreshes it all once the
 * window is seen again.
 */
#include "LiveGitUpdates.h"

#include "Services/GitProjectCatalog.h"
#include "Services/Log.h"
#include "Services/MotionGate.h"

#include <utility>

// The watcher is built with no parent so it can be moved to the thread; the watch budget goes to
// it unchanged.
LiveGitUpdates::LiveGitUpdates(GitProjectCatalog &catalog, MotionGate &gate, int watchBudget, QObject *parent)
    : QObject(parent), m_catalog(catalog), m_gate(gate), m_watcher(new GitChangeWatcher(watchBudget)) {
    m_thread.setObjectName(QStringLiteral("git-watch"));
    m_watcher->moveToThread(&m_thread);
    // Once the thread has started, the thread owns the watcher's deletion; the destructor deletes
    // it directly only if the thread never ran.
    connect(&m_thread, &QThread::finished, m_watcher, &QObject::deleteLater);
    // All three timers call the same flush, so whichever fires first sends every due id and the
    // folder flag, not just the ones that started it.
    for (QTimer *timer : {&m_metadataDebounce, &m_treeDebounce, &m_foldersDebounce}) {
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, &LiveGitUpdates::flush);
    }
    m_metadataDebounce.setInterval(metadataDebounceMs);
    m_treeDebounce.setInterval(treeDebounceMs);
    // Folder changes share the short metadata interval.
    m_foldersDebounce.setInterval(metadataDebounceMs);
    m_periodic.setInterval(periodicStatusMs);
    connect(&m_periodic, &QTimer::timeout, this, &LiveGitUpdates::checkNextUnwatched);

    connect(m_watcher, &GitChangeWatcher::metadataChanged, this,
            [this](const QString &id) { noteChange(id, m_metadataDebounce); });
    connect(m_watcher, &GitChangeWatcher::workingTreeChanged, this,
            [this](const QString &id) { noteChange(id, m_treeDebounce); });
    connect(m_watcher, &GitChangeWatcher::projectFoldersChanged, this, [this] {
        m_foldersDue = true;
        if (!m_foldersDebounce.isActive()) m_foldersDebounce.start();
    });
    // Marks every watched project and the folders due, then waits out the metadata debounce before
    // refreshing.
    connect(m_watcher, &GitChangeWatcher::everythingChanged, this, [this] {
        for (const WatchedProject &project : std::as_const(m_watched))
            m_due.insert(project.id);
        m_foldersDue = true;
        if (!m_metadataDebounce.isActive()) m_metadataDebounce.start();
    });
    // The periodic check runs only while the watcher reports trees it could not watch.
    connect(m_watcher, &GitChangeWatcher::unwatchedTreesChanged, this, [this](const QStringList &ids) {
        m_unwatchedTrees = ids;
        if (ids.isEmpty())
            m_periodic.stop();
        else if (!m_periodic.isActive())
            m_periodic.start();
    });
    connect(m_watcher, &GitChangeWatcher::projectsWatched, this, &LiveGitUpdates::watchingChanged);
    connect(&gate, &MotionGate::changed, this, &LiveGitUpdates::followGate);
}

LiveGitUpdates::~LiveGitUpdates() {
    // A started watcher is deleted by its thread as it ends; one never started, here.
    if (!m_thread.isRunning()) {
        delete m_watcher;
        return;
    }
    m_thread.quit();
    m_thread.wait();
}

// Runs once; m_wasSeen is set here because followGate acts only on a change from this value. The
// first roots and projects are sent by hand, since the catalog signals connected here cover only
// later changes.
void LiveGitUpdates::start() {
    if (m_thread.isRunning()) return;
    m_thread.start(QThread::LowPriority);
    m_wasSeen = m_gate.isSeen();
    followRoots(m_catalog.roots());
    connect(&m_catalog, &GitProjectCatalog::rootsChanged, this, &LiveGitUpdates::followRoots);
    connect(&m_catalog, &GitProjectCatalog::projectsChanged, this, &LiveGitUpdates::followProjects);
    followProjects();
}

QStringList LiveGitUpdates::pending() const {
    QStringList ids(m_due.cbegin(), m_due.cend());
    ids.sort();
    return ids;
}

// Runs setRoots on the watcher's thread, with the roots captured by value.
void LiveGitUpdates::followRoots(const QStringList &roots) {
    QMetaObject::invokeMethod(
        m_watcher, [watcher = m_watcher, roots] { watcher->setRoots(roots); }, Qt::QueuedConnection);
}

// Resends only when the project ids or repository paths differ from the last list sent, so a
// catalog change that leaves them the same queues nothing.
void LiveGitUpdates::followProjects() {
    QList<WatchedProject> watched;
    for (const GitProject &project : m_catalog.projects()) {
        QStringList roots;
        for (const GitRepositoryState &repository : project.repositoryStates())
            roots.append(repository.path);
        watched.append({project.id, roots});
    }
    if (watched == m_watched) return;
    m_watched = watched;
    QMetaObject::invokeMethod(
        m_watcher, [watcher = m_watcher, watched] { watcher->setProjects(watched); }, Qt::QueuedConnection);
}

void LiveGitUpdates::noteChange(const QString &id, QTimer &debounce) {
    m_due.insert(id);
    // From the first change, not the last: a file written continuously still shows.
    if (!debounce.isActive()) debounce.start();
}

void LiveGitUpdates::flush() {
    // Unseen: kept until the window can be seen again.
    if (!m_gate.isSeen()) return;
    // The due set is emptied before the refreshes, so a change reported during them waits for the
    // next flush.
    const QSet<QString> due = std::exchange(m_due, {});
    for (const QString &id : due)
        m_catalog.refreshProjectQuietly(id);
    if (std::exchange(m_foldersDue, false)) m_catalog.syncProjectFolders();
}

// Round robin over the unwatched trees: with three of them the checks go 0, 1, 2, 0. The modulo
// also keeps the index in range when the list shrinks, so index 5 with two trees checks tree 1.
void LiveGitUpdates::checkNextUnwatched() {
    if (!m_gate.isSeen() || m_unwatchedTrees.isEmpty()) return;
    m_nextUnwatched %= m_unwatchedTrees.size();
    m_catalog.checkWorkingTreeQuietly(m_unwatchedTrees.at(m_nextUnwatched++));
}

// Acts only when visibility changes. Hiding the window just records it; becoming seen flushes once
// if anything is due.
void LiveGitUpdates::followGate() {
    const bool seen = m_gate.isSeen();
    if (seen == m_wasSeen) return;
    m_wasSeen = seen;
    if (!seen) return;
    // Catching up once: what changed while nobody looked.
    if (!m_due.isEmpty() || m_foldersDue) {
        qCInfo(lcTolvane) << "live git: catching up on" << m_due.size() << "projects";
        flush();
    }
}
