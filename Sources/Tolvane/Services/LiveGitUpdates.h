#pragma once

#include "Services/GitChangeWatcher.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QTimer>

class GitProjectCatalog;
class MotionGate;

// Keeps the catalog's Git facts live: the watcher's reports (on its own thread) become quiet
// single-project refreshes after a short debounce (metadata: 300 ms, working-tree edits: 1.5 s),
// folders appearing or vanishing under the roots (the catalog's, followed as they change) a quiet
// folder sync, and the working trees the
// watcher could not afford are re-read by a quiet status, one project every few seconds in turn.
// While nobody can see the window (the motion gate) nothing is refreshed; what changed meanwhile
// is refreshed once when it can be seen again. Main thread only.
class LiveGitUpdates : public QObject {
    Q_OBJECT
  public:
    static constexpr int metadataDebounceMs = 300;
    static constexpr int treeDebounceMs = 1500;
    static constexpr int periodicStatusMs = 4000;

    LiveGitUpdates(GitProjectCatalog &catalog, MotionGate &gate,
                   int watchBudget = GitChangeWatcher::defaultBudget(), QObject *parent = nullptr);
    ~LiveGitUpdates() override;
    // Starts watching the roots and the catalog's projects.
    void start();

    // The projects waiting for a refresh (debouncing, or paused while unseen).
    QStringList pending() const;
    const QStringList &unwatchedTrees() const { return m_unwatchedTrees; }

  Q_SIGNALS:
    // The watches follow the catalog's latest list (tests wait for it).
    void watchingChanged();

  private:
    void followRoots(const QStringList &roots);
    void followProjects();
    void noteChange(const QString &id, QTimer &debounce);
    void flush();
    void checkNextUnwatched();
    void followGate();

    GitProjectCatalog &m_catalog;
    MotionGate &m_gate;
    QThread m_thread;
    GitChangeWatcher *m_watcher;
    QList<WatchedProject> m_watched;
    QSet<QString> m_due;
    bool m_foldersDue = false;
    QTimer m_metadataDebounce;
    QTimer m_treeDebounce;
    QTimer m_foldersDebounce;
    QTimer m_periodic;
    QStringList m_unwatchedTrees;
    qsizetype m_nextUnwatched = 0;
    bool m_wasSeen = true;
};
