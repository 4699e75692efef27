#pragma once

#include "Platform/InotifyWatch.h"
#include "Services/GitWatchPlan.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

// A project the watcher follows: its folder and every working copy in it.
struct WatchedProject {
    QString id;
    QStringList gitRoots;
    bool operator==(const WatchedProject &) const = default;
};

// Watches, with inotify, the Git metadata of every project (HEAD, index, refs, packed-refs,
// FETCH_HEAD, ORIG_HEAD, the state files of an operation in progress, the stash's log, in the right
// folders for linked worktrees and nested working copies, for each working copy of a folder), the
// working trees as far as `budget` watches allow, and the scan roots for project folders coming and
// going. It lives on a thread of its own, where it also walks the folders, and only reports which
// project changed; the main thread decides what to refresh.
class GitChangeWatcher : public QObject {
    Q_OBJECT
  public:
    // `budget`: the most watches this program takes, a small share of the user's limit.
    explicit GitChangeWatcher(int budget, QObject *parent = nullptr);
    // A fifth of /proc/sys/fs/inotify/max_user_watches: the rest stays with editors, IDEs and
    // other watchers.
    static int defaultBudget();

    int watchCount() const { return int(m_owners.size()); }

  public Q_SLOTS:
    void setRoots(const QStringList &roots);
    void setProjects(const QList<WatchedProject> &projects);

  Q_SIGNALS:
    // A commit, checkout, stage, fetch or push touched the project's Git metadata.
    void metadataChanged(const QString &id);
    // A file of the project's working tree was written, created, moved or deleted.
    void workingTreeChanged(const QString &id);
    // A folder appeared in or vanished from a scan root.
    void projectFoldersChanged();
    // The projects whose working trees are not watched (too big for what is left of the budget, or
    // no watch to be had): a periodic status covers them.
    void unwatchedTreesChanged(const QStringList &ids);
    // The kernel dropped events: everything may have changed.
    void everythingChanged();
    // The watches follow the last project list given.
    void projectsWatched(int watchCount);

  private:
    enum class Kind { root, metadata, refs, stashLog, tree };
    struct Owner {
        QString id; // empty for a root
        Kind kind;
        bool operator==(const Owner &) const = default;
    };
    struct Watch {
        QString folder;
        QList<Owner> owners;
    };

    bool addWatch(const QString &folder, const Owner &owner, uint32_t mask);
    void dropOwner(const QString &id);
    void watchProject(const WatchedProject &project);
    // False when the tree did not fit in the budget.
    bool watchTree(const QString &id, const QString &root);
    void handle(const QList<InotifyEvent> &events);
    void handleOne(const InotifyEvent &event, QSet<QString> &metadata, QSet<QString> &tree, bool &folders);
    void publishUnwatched();

    InotifyWatch m_inotify;
    int m_budget;
    QHash<int, Watch> m_owners;
    QHash<QString, int> m_watchOfFolder;
    QHash<QString, WatchedProject> m_projects;
    QSet<QString> m_unwatchedTrees;
    QStringList m_publishedUnwatched;
    bool m_watchedOnce = false;
};
