#pragma once

#include "GeoSeed.h"
#include "GitProject.h"
#include "GitRunner.h"
#include "POIListFilter.h"
#include "SupportFileWriter.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>

class Workspace;

// One automatic-placement city.
struct GeoCity {
    QString name;
    double latitude;
    double longitude;
};

// Where a project is drawn on the map.
struct GeoPlacement {
    QString label;
    double lat;
    double lon;
    bool operator==(const GeoPlacement &) const = default;
};

// The Git facts of one working copy, as the three git calls of a scan give them.
struct GitFacts {
    std::optional<QString> remoteURL;
    QString branch;
    bool isDirty = false;
    qint64 aheadCount = 0;
    qint64 behindCount = 0;
    std::optional<QString> aheadBehind;
    QList<GitCommit> recentCommits;
    // Why the facts are incomplete: the first git call that failed or ran out of time.
    std::optional<QString> failure;
};

using GeoOverrides = QHash<QString, GeoSeed>;

// The projects under the three scan roots with their Git facts and map places, the activity feed,
// and the selection, search and filter the map page binds to. Published state changes only on the
// main thread; scans run on background threads of the catalog's own pool over plain values, and
// the cache and placement files are written on a writer thread of its own. Destroying the catalog
// kills the git calls still running and drops their results: it never waits on git.
class GitProjectCatalog : public QObject {
    Q_OBJECT
  public:
    static constexpr int cacheTTL = 21600;
    static constexpr int scanConcurrency = 8;
    static constexpr int activityFeedLimit = 40;

    explicit GitProjectCatalog(Workspace *workspace = nullptr, QObject *parent = nullptr);
    // Kills the running git calls; pending file writes still land.
    ~GitProjectCatalog() override;

    // Published state.
    const QList<GitProject> &projects() const { return m_projects; }
    const QList<GitCommit> &activityFeed() const { return m_activityFeed; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString> &detailGitLoadingID() const { return m_detailGitLoadingID; }
    const std::optional<QString> &selectedID() const { return m_selectedID; }
    const QString &searchText() const { return m_searchText; }
    POIListFilter poiFilter() const { return m_poiFilter; }
    void setSelectedID(const std::optional<QString> &id);
    void setSearchText(const QString &text);
    void setPoiFilter(POIListFilter filter);

    // Derived state.
    QList<GitProject> filteredProjects() const;
    int pendingCount() const;
    std::optional<GitProject> selectedProject() const;

    // Shows the cached list (once per instance); start() then refreshes it.
    void showCachedList();
    // Shows the cached list, then refreshes; runs once per instance.
    void start();
    // A full refresh; ignored while one runs. `force` pins every placement afterwards.
    void reload(bool force);
    void refreshSelectedGitDetails();
    void refreshGitDetails(const QString &id);
    // Drops the running single-project refresh: its result is not applied, the loading id clears.
    void cancelDetailRefresh();
    // Opens the project's remote in the browser and tells `done` (once, maybe right away) nothing
    // when a browser took it, else a message for the user. Only http and https addresses are
    // opened; the outcome is the opener's, known a moment later.
    void openRemote(const GitProject &project,
                    std::function<void(std::optional<QString> failure)> done) const;
    // Opens `path` with the application called `name` ("Cursor", "Terminal").
    bool openPath(const QString &path, const QString &name) const;

    static QStringList scanRoots();
    static const QList<GeoSeed> &seedGeo();
    static const QList<GeoCity> &cityPool();

    // Working-copy search and output parsing; safe on any thread.
    static std::optional<QString> resolveGitRoot(const QString &path, const GitRunner &runner = GitRunner());
    static std::pair<qint64, qint64> parseAheadBehindCounts(const QString &header);
    static std::optional<QString> formatAheadBehind(qint64 ahead, qint64 behind);
    static QList<GitCommit> parseCommits(const QString &text, const QString &projectName,
                                         const QString &projectPath);
    static GitFacts readGitFacts(const QString &root, const QString &name, const QString &path,
                                 const GitRunner &runner = GitRunner());

    // Discovery and scanning; safe on any thread.
    static QStringList discoverRepos(const QStringList &roots);
    static GitProject scanOneProject(const QString &path, const GeoOverrides &overrides,
                                     const QList<GeoSeed> &seeds, const QList<GeoCity> &cities,
                                     const GitRunner &runner = GitRunner());
    static QList<GitProject> scanProjectsConcurrently(const QStringList &paths, const GeoOverrides &overrides,
                                                      const QList<GeoSeed> &seeds,
                                                      const QList<GeoCity> &cities, int concurrency,
                                                      const GitRunner &runner = GitRunner());
    static QList<GitCommit> buildActivityFeed(const QList<GitProject> &projects);
    static QList<GitProject> filterProjects(const QList<GitProject> &projects, POIListFilter filter,
                                            const QString &searchText);

    // Placement.
    static GeoPlacement resolveGeoStatic(const QString &path, const GeoOverrides &overrides,
                                         const QList<GeoSeed> &seeds, const QList<GeoCity> &cities);
    static GeoOverrides loadOverrides();
    static void saveOverrides(const QList<GeoSeed> &seeds);
    // Pins the projects' placements: re-reads the file and adds an entry for every project it does
    // not place yet. Entries already there stay, those of projects missing right now included; a
    // file that does not parse is set aside as "project-geo.json.bad-<time>", never overwritten.
    // Blocks on the disk: the catalog runs it on its writer thread.
    static void persistResolvedGeo(const QList<GitProject> &projects);

  Q_SIGNALS:
    void projectsChanged();
    void activityFeedChanged();
    void isLoadingChanged();
    void detailGitLoadingIDChanged();
    void selectedIDChanged();
    void searchTextChanged();
    void poiFilterChanged();
    // A full refresh has been applied and its files written.
    void reloadFinished();

  private:
    void bootstrap();
    void apply(const QList<GitProject> &projects);
    // Replaces the list and recomputes the activity feed, notifying only what changed.
    void publishProjects(const QList<GitProject> &projects);
    void saveCatalogCache(const QList<GitProject> &projects);
    void setDetailGitLoadingID(const std::optional<QString> &id);

    Workspace *m_workspace;
    QList<GitProject> m_projects;
    QList<GitCommit> m_activityFeed;
    bool m_isLoading = false;
    std::optional<QString> m_detailGitLoadingID;
    std::optional<QString> m_selectedID;
    QString m_searchText;
    POIListFilter m_poiFilter = POIListFilter::all;
    bool m_didStart = false;
    bool m_cacheShown = false;
    // No cache, or one too old: the first refresh pins every placement.
    bool m_cacheStale = true;
    // Bumped by every single-project refresh; a finished refresh applies only if it is still the latest.
    quint64 m_detailRefreshGeneration = 0;
    std::shared_ptr<GitCancellation> m_scanCancellation;
    std::shared_ptr<GitCancellation> m_detailCancellation;
    // The full scan's coordinating task and the single-project refreshes; never the global pool, which
    // the application joins when it quits.
    QThreadPool m_pool;
    SupportFileWriter m_writer{this};
};
