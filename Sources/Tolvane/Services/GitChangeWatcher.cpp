/*
 * Turns inotify events on git metadata folders, working trees and scan roots into per-project
 * change signals, within a fixed budget of watches. Each watch number maps to its folder and its
 * owners (a project id and a kind), and each folder maps back to its watch, so a shared folder
 * costs one watch. setProjects watches each new project's metadata before any working tree and
 * records the trees that did not fit. handle sorts each batch and emits one signal per project and
 * kind.
 */
#include "GitChangeWatcher.h"

#include "Services/Log.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

GitChangeWatcher::GitChangeWatcher(int budget, QObject *parent)
    : QObject(parent), m_inotify(this), m_budget(budget) {
    connect(&m_inotify, &InotifyWatch::events, this, &GitChangeWatcher::handle);
}

// The budget is a fifth of the per-user watch limit, never below 64: a limit of 8192 gives 1638,
// and a limit of 100 gives 64.
int GitChangeWatcher::defaultBudget() {
    return std::max(64, InotifyWatch::maximumUserWatches() / 5);
}

// A folder that is already watched only gains the owner, once, and costs no budget; its inotify
// mask stays as first added. A new folder is refused when the budget is used up or inotify fails.
bool GitChangeWatcher::addWatch(const QString &folder, const Owner &owner, uint32_t mask) {
    if (const auto known = m_watchOfFolder.constFind(folder); known != m_watchOfFolder.cend()) {
        QList<Owner> &owners = m_owners[*known].owners;
        if (!owners.contains(owner)) owners.append(owner);
        return true;
    }
    if (watchCount() >= m_budget) return false;
    // Every folder gets every change; the owners decide what counts.
    const int watch = m_inotify.add(folder, mask | InotifyWatch::folderChanges);
    if (watch < 0) return false;
    Watch &entry = m_owners[watch];
    entry.folder = folder;
    entry.owners.append(owner);
    m_watchOfFolder.insert(folder, watch);
    return true;
}

// Removes the id from every watch's owners. A watch left with no owners is removed from inotify
// and from both maps. setRoots uses the empty id for its root owners.
void GitChangeWatcher::dropOwner(const QString &id) {
    for (auto it = m_owners.begin(); it != m_owners.end();) {
        it->owners.removeIf([&](const Owner &owner) { return owner.id == id; });
        if (it->owners.isEmpty()) {
            m_inotify.remove(it.key());
            m_watchOfFolder.remove(it->folder);
            it = m_owners.erase(it);
        } else {
            ++it;
        }
    }
    m_unwatchedTrees.remove(id);
}

void GitChangeWatcher::setRoots(const QStringList &roots) {
    dropOwner(QString());
    for (const QString &root : roots)
        addWatch(root, {QString(), Kind::root}, InotifyWatch::folderEntries);
}

void GitChangeWatcher::setProjects(const QList<WatchedProject> &projects) {
    QHash<QString, WatchedProject> wanted;
    for (const WatchedProject &project : projects)
        wanted.insert(project.id, project);
    // An id no longer listed reads back as a default-constructed WatchedProject, so a project that
    // left the list or changed is dropped here and re-added below as new.
    for (const QString &id : m_projects.keys())
        if (wanted.value(id) != m_projects.value(id)) {
            dropOwner(id);
            m_projects.remove(id);
        }
    // Metadata first, for every project: it is what a commit changes, and it is small.
    QList<WatchedProject> added;
    for (const WatchedProject &project : projects)
        if (!m_projects.contains(project.id)) {
            m_projects.insert(project.id, project);
            watchProject(project);
            added.append(project);
        }
    for (const WatchedProject &project : added) {
        bool complete = true;
        // watchTree runs before the &&, so every root is tried even after one fell short.
        for (const QString &root : project.gitRoots)
            complete = watchTree(project.id, root) && complete;
        if (complete)
            m_unwatchedTrees.remove(project.id);
        else
            m_unwatchedTrees.insert(project.id);
    }
    publishUnwatched();
    // What changed between the project's last read and its watches (a new folder just scanned, a
    // working copy just created) would go unseen: such projects are read once more. The first
    // list follows a full refresh, which had just read them all.
    if (m_watchedOnce)
        for (const WatchedProject &project : std::as_const(added))
            Q_EMIT metadataChanged(project.id);
    m_watchedOnce = true;
    qCInfo(lcTolvane) << "live git: watching" << m_projects.size() << "projects with" << watchCount() << "of"
                      << m_budget << "watches;" << m_unwatchedTrees.size()
                      << "working trees by periodic status";
    Q_EMIT projectsWatched(watchCount());
}

void GitChangeWatcher::watchProject(const WatchedProject &project) {
    // The project folder itself: a working copy appearing in it (git init, a clone) or going away.
    addWatch(project.id, {project.id, Kind::metadata}, 0);
    for (const QString &root : project.gitRoots) {
        const auto folders = GitWatchPlan::metadataFolders(root);
        if (!folders) continue;
        addWatch(folders->gitDir, {project.id, Kind::metadata}, 0);
        // The stash's log: dropping one stash of several rewrites only this file.
        addWatch(folders->commonDir + QStringLiteral("/logs/refs"), {project.id, Kind::stashLog}, 0);
        for (const QString &folder : GitWatchPlan::metadataWatchFolders(*folders))
            if (folder != folders->gitDir) addWatch(folder, {project.id, Kind::refs}, 0);
    }
}

bool GitChangeWatcher::watchTree(const QString &id, const QString &root) {
    const int left = m_budget - watchCount();
    const auto folders = GitWatchPlan::treeFolders(root, left);
    bool complete = folders.has_value();
    // When treeFolders gives no plan for the remaining budget, the tree is incomplete. Otherwise
    // every folder is tried, because addWatch runs before the &&.
    if (complete)
        for (const QString &folder : *folders)
            complete = addWatch(folder, {id, Kind::tree}, 0) && complete;
    return complete;
}

// Signals only when the sorted set differs from the one last published, so repeated calls that
// change nothing stay quiet.
void GitChangeWatcher::publishUnwatched() {
    QStringList ids(m_unwatchedTrees.cbegin(), m_unwatchedTrees.cend());
    ids.sort();
    if (ids == m_publishedUnwatched) return;
    m_publishedUnwatched = ids;
    Q_EMIT unwatchedTreesChanged(ids);
}

void GitChangeWatcher::handle(const QList<InotifyEvent> &events) {
    QSet<QString> metadata;
    QSet<QString> tree;
    bool folders = false;
    for (const InotifyEvent &event : events) {
        // An overflowed queue means events were lost. The batch is abandoned, including changes
        // already sorted, and a single everythingChanged replaces them.
        if (event.mask & InotifyWatch::queueOverflow) {
            Q_EMIT everythingChanged();
            return;
        }
        handleOne(event, metadata, tree, folders);
    }
    publishUnwatched();
    // The unwatched trees are published first because handleOne may have added projects while
    // following new folders. A project with a metadata change gets no separate working-tree signal
    // in the same batch.
    for (const QString &id : metadata)
        Q_EMIT metadataChanged(id);
    for (const QString &id : tree)
        if (!metadata.contains(id)) Q_EMIT workingTreeChanged(id);
    if (folders) Q_EMIT projectFoldersChanged();
}

void GitChangeWatcher::handleOne(const InotifyEvent &event, QSet<QString> &metadata, QSet<QString> &tree,
                                 bool &folders) {
    const auto found = m_owners.constFind(event.watch);
    if (found == m_owners.cend()) return;
    // The entry is copied before a gone watch is erased, because the loop below still needs its
    // folder and owners.
    const Watch watch = *found;
    if (event.mask & InotifyWatch::watchGone) {
        // The folder is gone (or was removed above): its watch number may be reused.
        m_owners.remove(event.watch);
        m_watchOfFolder.remove(watch.folder);
    }
    const QString name = QFile::decodeName(event.name);
    const bool newFolder = (event.mask & InotifyWatch::isFolder) && (event.mask & InotifyWatch::appeared);
    const QString child = watch.folder + QLatin1Char('/') + name;
    for (const Owner &owner : watch.owners) {
        switch (owner.kind) {
        case Kind::root:
            if (event.mask & InotifyWatch::isFolder) folders = true;
            break;
        // On the project folder's own watch (folder equal to the owner id), any other named entry
        // counts as a working-tree change, while .git counts as metadata.
        case Kind::metadata:
            // The git folder holds much else (objects, logs, COMMIT_EDITMSG); the project folder
            // counts only for its .git entry.
            if (name.isEmpty() || GitWatchPlan::isFactFile(name) || name == QLatin1String(".git"))
                metadata.insert(owner.id);
            else if (watch.folder == owner.id && !name.isEmpty())
                tree.insert(owner.id);
            break;
        case Kind::stashLog:
            if (name == QLatin1String("stash")) metadata.insert(owner.id);
            break;
        // A new ref subfolder is watched for the same owner at once, so refs created inside it are
        // seen. Names ending in .lock do not count as metadata changes.
        case Kind::refs:
            if (newFolder) addWatch(child, owner, 0);
            if (!name.endsWith(QLatin1String(".lock"))) metadata.insert(owner.id);
            break;
        case Kind::tree:
            if (name == QLatin1String(".git")) break;
            // A new folder that GitWatchPlan does not skip gets its tree watched within the
            // remaining budget. If it does not fit, the project joins the unwatched trees, which
            // handle publishes after the batch.
            if (newFolder && !GitWatchPlan::isSkippedTreeFolder(name)) {
                const auto below = GitWatchPlan::treeFolders(child, m_budget - watchCount());
                bool complete = below.has_value();
                if (complete)
                    for (const QString &folder : *below)
                        complete = addWatch(folder, owner, 0) && complete;
                if (!complete) m_unwatchedTrees.insert(owner.id);
            }
            tree.insert(owner.id);
            break;
        }
    }
}
