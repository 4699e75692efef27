#pragma once

#include "AttentionSilences.h"
#include "BackgroundRunner.h"
#include "GitProject.h"
#include "GitRunner.h"
#include "POIListFilter.h"
#include "ProjectOpener.h"
#include "SupportFileWriter.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>

class Workspace;

// The projects under the scan roots (the stored setting unless told otherwise) with their Git facts and map
// places, the activity feed, and the selection, search and filter the map page binds to. Published state
// changes only on the main thread; scans run on background threads of the catalog's own pool over plain
// values, and the cache and placement files are written on a writer thread of its own. Destroying the catalog
// kills the git calls still running and drops their results: it never waits on git.
class GitProjectCatalog : public QObject {
    Q_OBJECT
  public:
    static constexpr int cacheTTL = 21600;
    static constexpr int scanConcurrency = 8;

    explicit GitProjectCatalog(Workspace *workspace = nullptr, QObject *parent = nullptr);
    // Kills the running git calls; pending file writes still land.
    ~GitProjectCatalog() override;

    // Published state.
    const QList<GitProject> &projects() const { return m_projects; }
    const QList<GitCommit> &activityFeed() const { return m_activityFeed; }
    // A full refresh runs, or the first one is still to come: until it has applied, an empty list
    // or feed means "not known yet", never "none".
    bool isLoading() const { return m_isLoading || m_firstScanPending; }
    bool isFetching() const { return m_isFetching; }
    const std::optional<QString> &detailGitLoadingID() const { return m_detailGitLoadingID; }
    const std::optional<QString> &selectedID() const { return m_selectedID; }
    const QString &searchText() const { return m_searchText; }
    POIListFilter poiFilter() const { return m_poiFilter; }
    void setSelectedID(const std::optional<QString> &id);
    void setSearchText(const QString &text);
    void setPoiFilter(POIListFilter filter);
    // The folders whose direct subfolders are the projects.
    const QStringList &roots() const { return m_roots; }
    // Other roots: once a refresh was asked for, the projects of a removed root go and those of an
    // added one come, without a full refresh (see syncProjectFolders). The caller decides whether
    // to store them.
    void setRoots(const QStringList &roots);
    // Whether refreshes write the cache file (on by default). A run over roots of its own
    // (`tolvane scan --root`) leaves the dashboard's cache alone.
    void setWritesCache(bool writes) { m_writesCache = writes; }

    // What the last full refresh found wrong in "project-geo.json", one sentence per bad entry.
    const QStringList &placementProblems() const { return m_placementProblems; }

    // Derived state.
    QList<GitProject> filteredProjects() const;
    // The projects needing attention (ProjectAttention), over all projects.
    int pendingCount() const;
    std::optional<GitProject> selectedProject() const;

    // The reasons the user asked not to be reminded of, per project and kind; kept in the settings.
    const AttentionSilences &silences() const { return m_silences; }
    void silence(const QString &projectPath, AttentionKind kind);
    void unsilence(const QString &projectPath, AttentionKind kind);

    // Shows the cached list (once per instance); start() then refreshes it. From here until that
    // refresh has applied the catalog counts as loading.
    void showCachedList();
    // Shows the cached list, then refreshes; runs once per instance.
    void start();
    // A full refresh; ignored while one runs. `force` pins every placement afterwards.
    void reload(bool force);
    void refreshSelectedGitDetails();
    void refreshGitDetails(const QString &id);
    // Drops the running single-project refresh: its result is not applied, the loading id clears.
    void cancelDetailRefresh();
    // Fetches the upstream remotes of every project (GitFetch: four at a time, each with a time
    // limit, never a prompt), then re-reads the projects quietly; a failure stays on the project
    // until its next fetch. Ignored while one runs.
    void fetchAll();
    // The failures of a fetch made elsewhere (`tolvane scan --fetch`), by project id.
    void adoptFetchFailures(const QHash<QString, QString> &failures);
    // Re-reads one project's Git facts without any loading state (its files changed). Asked again
    // while it runs, it runs once more afterwards; asked during a full refresh, it runs after it.
    void refreshProjectQuietly(const QString &id);
    // Adds the project folders that appeared under the roots and drops those that vanished,
    // without any loading state and without touching the others.
    void syncProjectFolders();
    // One `git status` for a project whose working tree is not watched: a full quiet refresh
    // only when its changed-files flag differs from the record's (or git fails where it answered).
    void checkWorkingTreeQuietly(const QString &id);
    // Opens the project's remote in the browser and tells `done` (once, maybe right away) nothing
    // when a browser took it, else a message for the user. Only http and https addresses are
    // opened; the outcome is the opener's, known a moment later.
    void openRemote(const GitProject &project,
                    std::function<void(std::optional<QString> failure)> done) const {
        m_opener.openRemote(project, std::move(done));
    }
    // Opens `path` with the application called `name` ("Cursor", "Terminal").
    bool openPath(const QString &path, const QString &name) const { return m_opener.openPath(path, name); }

  Q_SIGNALS:
    void projectsChanged();
    void activityFeedChanged();
    void isLoadingChanged();
    void detailGitLoadingIDChanged();
    void selectedIDChanged();
    void searchTextChanged();
    void poiFilterChanged();
    void rootsChanged(const QStringList &roots);
    // A full refresh has been applied and its files written.
    void reloadFinished();
    void silencesChanged();
    void isFetchingChanged();
    // A fetch has ended: how many projects it tried and how many failed.
    void fetchFinished(int projects, int failed);
    // The last full refresh skipped entries of the placement file; one sentence each, for the user.
    void placementProblemsFound(const QStringList &problems);

  private:
    void apply(const QList<GitProject> &projects);
    // Replaces the list, in the catalog's order, and recomputes the activity feed, notifying only
    // what changed.
    void publishProjects(QList<GitProject> projects);
    void saveCatalogCache(const QList<GitProject> &projects);
    void setDetailGitLoadingID(const std::optional<QString> &id);
    // Sets the two flags behind isLoading(), notifying when isLoading() changes.
    void setLoadingState(bool scanRunning, bool firstScanPending);
    void replaceProject(const GitProject &fresh);
    void runAfterReload();
    // The record as shown: the outcome of the last fetch of its upstreams added.
    GitProject withFetchOutcome(GitProject project) const;
    QList<GitProject> withFetchOutcome(QList<GitProject> projects) const;
    void storeSilences(const AttentionSilences &silences);
    void reportPlacementProblems(const QStringList &problems);

    ProjectOpener m_opener;
    QList<GitProject> m_projects;
    QList<GitCommit> m_activityFeed;
    bool m_isLoading = false;
    bool m_isFetching = false;
    std::optional<QString> m_detailGitLoadingID;
    std::optional<QString> m_selectedID;
    QString m_searchText;
    POIListFilter m_poiFilter = POIListFilter::all;
    QStringList m_roots;
    bool m_writesCache = true;
    bool m_refreshAsked = false;
    AttentionSilences m_silences = AttentionSilences::load();
    // Why the last fetch of a project's upstreams failed, by id.
    QHash<QString, QString> m_fetchFailures;
    bool m_didStart = false;
    bool m_cacheShown = false;
    // The list was shown but the first full refresh has not applied yet.
    bool m_firstScanPending = false;
    bool m_firstScanApplied = false;
    QStringList m_placementProblems;
    // No cache, or one too old: the first refresh pins every placement.
    bool m_cacheStale = true;
    std::shared_ptr<GitCancellation> m_scanCancellation;
    std::shared_ptr<GitCancellation> m_detailCancellation;
    // Quiet refreshes: running ones, those asked for again meanwhile, and those waiting for a full
    // refresh to end; all stop with the catalog.
    QSet<QString> m_quietRunning;
    QSet<QString> m_quietAgain;
    QSet<QString> m_quietAfterReload;
    bool m_folderSyncRunning = false;
    bool m_folderSyncAgain = false;
    std::shared_ptr<GitCancellation> m_quietCancellation = std::make_shared<GitCancellation>();
    // The full scan's coordinating task and the single-project refreshes; never the global pool, which
    // the application joins when it quits.
    QThreadPool m_pool;
    BackgroundRunner m_background{&m_pool, this};
    // Every single-project refresh supersedes the one before: a finished refresh applies only if it
    // is still the latest, and the newest waits in front of the queue.
    BackgroundRunner m_detailRefreshes{&m_pool, this, BackgroundRunner::Queueing::newestFirst};
    SupportFileWriter m_writer{this};
    // Fetches take minutes at worst: a pool of their own keeps them from holding up any refresh.
    std::shared_ptr<GitCancellation> m_fetchCancellation = std::make_shared<GitCancellation>();
    QThreadPool m_fetchPool;
    BackgroundRunner m_fetches{&m_fetchPool, this};
};
