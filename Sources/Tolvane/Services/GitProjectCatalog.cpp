#include "GitProjectCatalog.h"

#include "CatalogDiskCache.h"
#include "GitFactsReader.h"
#include "GitFetch.h"
#include "GitOutputParser.h"
#include "Log.h"
#include "ProjectAttention.h"
#include "ProjectDiscovery.h"
#include "ProjectListing.h"
#include "ProjectPlacement.h"
#include "ProjectRoots.h"
#include "ProjectScanner.h"
#include "SupportFiles.h"

#include <QSet>
#include <QTimer>

namespace {
// One record per id: a cache written by hand or by an older version may repeat one, and a list
// that does would show a row the overlay can never update.
QList<GitProject> withUniqueIDs(const QList<GitProject> &projects) {
    QSet<QString> seen;
    QList<GitProject> unique;
    unique.reserve(projects.size());
    for (const GitProject &project : projects)
        if (!seen.contains(project.id)) {
            seen.insert(project.id);
            unique.append(project);
        }
    return unique;
}
} // namespace

GitProjectCatalog::GitProjectCatalog(Workspace *workspace, QObject *parent)
    : QObject(parent), m_opener(workspace), m_roots(ProjectRoots::stored()) {
    // One thread coordinates a full scan (its eight scanners have their own pool), one serves the
    // single-project refreshes, so a click never waits for the scan.
    m_pool.setMaxThreadCount(2);
    m_fetchPool.setMaxThreadCount(1);
}

GitProjectCatalog::~GitProjectCatalog() {
    for (const auto &cancellation :
         {m_scanCancellation, m_detailCancellation, m_quietCancellation, m_fetchCancellation})
        if (cancellation) cancellation->cancel();
    m_pool.waitForDone();
    m_fetchPool.waitForDone();
}

void GitProjectCatalog::setSelectedID(const std::optional<QString> &id) {
    if (m_selectedID == id) return;
    m_selectedID = id;
    Q_EMIT selectedIDChanged();
}

void GitProjectCatalog::setSearchText(const QString &text) {
    if (m_searchText == text) return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
}

void GitProjectCatalog::setPoiFilter(POIListFilter filter) {
    if (m_poiFilter == filter) return;
    m_poiFilter = filter;
    Q_EMIT poiFilterChanged();
}

void GitProjectCatalog::setRoots(const QStringList &roots) {
    const QStringList normalized = ProjectRoots::normalized(roots);
    if (normalized == m_roots) return;
    m_roots = normalized;
    Q_EMIT rootsChanged(m_roots);
    // Before any refresh there is nothing to sync: the first one reads the new roots.
    if (m_refreshAsked) syncProjectFolders();
}

void GitProjectCatalog::setDetailGitLoadingID(const std::optional<QString> &id) {
    if (m_detailGitLoadingID == id) return;
    m_detailGitLoadingID = id;
    Q_EMIT detailGitLoadingIDChanged();
}

QList<GitProject> GitProjectCatalog::filteredProjects() const {
    return ProjectListing::filterProjects(m_projects, m_poiFilter, m_searchText, m_silences);
}

int GitProjectCatalog::pendingCount() const {
    return ProjectAttention::countNeedingAttention(m_projects, m_silences);
}

void GitProjectCatalog::silence(const QString &projectPath, AttentionKind kind) {
    AttentionSilences silences = m_silences;
    silences.insert(projectPath, kind);
    storeSilences(silences);
}

void GitProjectCatalog::unsilence(const QString &projectPath, AttentionKind kind) {
    AttentionSilences silences = m_silences;
    silences.remove(projectPath, kind);
    storeSilences(silences);
}

void GitProjectCatalog::storeSilences(const AttentionSilences &silences) {
    if (silences == m_silences) return;
    m_silences = silences;
    m_silences.save(m_writer);
    Q_EMIT silencesChanged();
}

GitProject GitProjectCatalog::withFetchOutcome(GitProject project) const {
    const auto failure = m_fetchFailures.constFind(project.id);
    project.fetchFailure = failure == m_fetchFailures.cend() ? std::nullopt : std::optional(*failure);
    return project;
}

QList<GitProject> GitProjectCatalog::withFetchOutcome(QList<GitProject> projects) const {
    for (GitProject &project : projects)
        project = withFetchOutcome(std::move(project));
    return projects;
}

std::optional<GitProject> GitProjectCatalog::selectedProject() const {
    if (!m_selectedID) return std::nullopt;
    for (const GitProject &project : m_projects)
        if (project.id == *m_selectedID) return project;
    return std::nullopt;
}

void GitProjectCatalog::setLoadingState(bool scanRunning, bool firstScanPending) {
    const bool was = isLoading();
    m_isLoading = scanRunning;
    m_firstScanPending = firstScanPending;
    if (isLoading() != was) Q_EMIT isLoadingChanged();
}

void GitProjectCatalog::showCachedList() {
    if (m_cacheShown) return;
    m_cacheShown = true;
    // The first scan is deferred until the window has drawn; the page shows it as loading.
    if (!m_firstScanApplied) setLoadingState(m_isLoading, true);
    const auto bytes = SupportFiles::read(QString::fromLatin1(SupportFiles::catalogCacheName));
    const auto cache = bytes ? CatalogDiskCache::decode(*bytes) : std::nullopt;
    if (cache && cache->version >= CatalogDiskCache::currentVersion) {
        for (const GitProject &project : cache->projects)
            if (project.fetchFailure) m_fetchFailures.insert(project.id, *project.fetchFailure);
        apply(cache->projects);
        m_cacheStale = cache->savedAt.secsTo(QDateTime::currentDateTimeUtc()) >= cacheTTL;
    } else if (bytes) {
        // The cache is disposable: the first scan writes a new one over it.
        qCInfo(lcTolvane).noquote() << SupportFiles::catalogCacheName
                                    << (cache ? "is of an older version" : "did not parse")
                                    << "- it is rebuilt from the first scan";
    }
}

void GitProjectCatalog::start() {
    if (m_didStart) return;
    m_didStart = true;
    QTimer::singleShot(0, this, [this] {
        showCachedList();
        reload(m_cacheStale);
    });
}

void GitProjectCatalog::reload(bool force) {
    m_refreshAsked = true;
    if (m_isLoading) return;
    setLoadingState(true, m_firstScanPending);

    const QStringList roots = m_roots;
    const QList<GeoSeed> seeds = ProjectPlacement::seedGeo();
    const QList<GeoCity> cities = ProjectPlacement::cityPool();
    m_scanCancellation = std::make_shared<GitCancellation>();
    const GitRunner runner(m_scanCancellation);
    struct FullScan {
        QList<GitProject> projects;
        QStringList placementProblems;
    };
    m_background.run(
        [roots, seeds, cities, runner] {
            const GeoOverridesFile placements = ProjectPlacement::readOverridesFile();
            return FullScan{
                ProjectScanner::scanProjectsConcurrently(ProjectDiscovery::discoverRepos(roots),
                                                         ProjectPlacement::overridesFrom(placements), seeds,
                                                         cities, scanConcurrency, runner),
                placements.problems};
        },
        [this, force](const FullScan &scan) {
            apply(scan.projects);
            saveCatalogCache(m_projects);
            if (force)
                m_writer.write(QString::fromLatin1(SupportFiles::geoOverridesName),
                               [result = scan.projects] { ProjectPlacement::persistResolvedGeo(result); });
            const QStringList problems = scan.placementProblems;
            m_writer.whenWritten([this, problems] {
                m_firstScanApplied = true;
                setLoadingState(false, false);
                Q_EMIT reloadFinished();
                // After the refresh's own report, so the page's last word is the file's problem.
                reportPlacementProblems(problems);
                runAfterReload();
            });
        });
}

void GitProjectCatalog::reportPlacementProblems(const QStringList &problems) {
    m_placementProblems = problems;
    if (problems.isEmpty()) return;
    for (const QString &problem : problems)
        qCWarning(lcTolvane).noquote() << problem;
    Q_EMIT placementProblemsFound(problems);
}

void GitProjectCatalog::apply(const QList<GitProject> &projects) {
    publishProjects(withFetchOutcome(withUniqueIDs(projects)));
    if (m_selectedID && !selectedProject()) setSelectedID(std::nullopt);
}

void GitProjectCatalog::publishProjects(QList<GitProject> projects) {
    // Every change of the list (a scan, one project's refresh, folders coming and going, the
    // cache) keeps the one order; rows move, the selection stays with its project by id.
    ProjectListing::sortNewestCommitFirst(projects);
    if (m_projects == projects) return;
    m_projects = projects;
    Q_EMIT projectsChanged();
    const QList<GitCommit> feed = ProjectListing::buildActivityFeed(m_projects);
    if (m_activityFeed != feed) {
        m_activityFeed = feed;
        Q_EMIT activityFeedChanged();
    }
}

void GitProjectCatalog::refreshSelectedGitDetails() {
    if (m_selectedID) refreshGitDetails(*m_selectedID);
}

void GitProjectCatalog::cancelDetailRefresh() {
    m_detailRefreshes.supersede();
    if (m_detailCancellation) m_detailCancellation->cancel();
    setDetailGitLoadingID(std::nullopt);
}

void GitProjectCatalog::refreshGitDetails(const QString &id) {
    const auto found = std::find_if(m_projects.cbegin(), m_projects.cend(),
                                    [&](const GitProject &project) { return project.id == id; });
    if (found == m_projects.cend()) return;
    // The superseded refresh stops its git at once and gives its thread to this one.
    if (m_detailCancellation) m_detailCancellation->cancel();
    m_detailCancellation = std::make_shared<GitCancellation>();
    const GitRunner runner(m_detailCancellation);
    setDetailGitLoadingID(id);

    const QString path = found->path;
    const QList<GeoSeed> seeds = ProjectPlacement::seedGeo();
    const QList<GeoCity> cities = ProjectPlacement::cityPool();
    const auto finish = [this, id] {
        if (m_detailGitLoadingID == id) setDetailGitLoadingID(std::nullopt);
    };
    // In front of anything queued, the newest first; a superseded one that has not started yet
    // returns at once, its cancellation raised. A newer selection drops its result.
    m_detailRefreshes.runLatest(
        [path, seeds, cities, runner] {
            return ProjectScanner::scanOneProject(path, ProjectPlacement::loadOverrides(), seeds, cities,
                                                  runner);
        },
        [this, id, finish](const GitProject &fresh) {
            QList<GitProject> updated = m_projects;
            const auto index = std::find_if(updated.begin(), updated.end(),
                                            [&](const GitProject &project) { return project.id == id; });
            if (index == updated.end()) {
                finish();
                return;
            }
            *index = withFetchOutcome(fresh);
            publishProjects(updated);
            saveCatalogCache(m_projects);
            m_writer.whenWritten(finish);
        },
        finish);
}

void GitProjectCatalog::saveCatalogCache(const QList<GitProject> &projects) {
    if (!m_writesCache) return;
    // Encoded on the writer thread too: 240 projects take a few milliseconds.
    m_writer.write(QString::fromLatin1(SupportFiles::catalogCacheName), [projects] {
        const CatalogDiskCache cache{CatalogDiskCache::currentVersion, QDateTime::currentDateTimeUtc(),
                                     projects};
        SupportFiles::writeAtomically(QString::fromLatin1(SupportFiles::catalogCacheName), cache.encode());
    });
}

void GitProjectCatalog::replaceProject(const GitProject &scanned) {
    const GitProject fresh = withFetchOutcome(scanned);
    QList<GitProject> updated = m_projects;
    const auto index = std::find_if(updated.begin(), updated.end(),
                                    [&](const GitProject &project) { return project.id == fresh.id; });
    if (index == updated.end() || *index == fresh) return;
    *index = fresh;
    publishProjects(updated);
    saveCatalogCache(m_projects);
}

void GitProjectCatalog::runAfterReload() {
    const QSet<QString> waiting = std::exchange(m_quietAfterReload, {});
    for (const QString &id : waiting)
        refreshProjectQuietly(id);
    if (std::exchange(m_folderSyncAgain, false)) syncProjectFolders();
}

void GitProjectCatalog::fetchAll() {
    if (m_isFetching) return;
    QList<GitFetch::Target> targets;
    for (const GitProject &project : std::as_const(m_projects)) {
        QStringList roots;
        for (const GitRepositoryState &repository : project.repositoryStates())
            roots.append(repository.path);
        if (!roots.isEmpty()) targets.append({project.id, roots});
    }
    m_isFetching = true;
    Q_EMIT isFetchingChanged();
    const GitRunner runner(m_fetchCancellation);
    m_fetches.run([targets, runner] { return GitFetch::fetchAll(targets, runner); },
                  [this, targets](const QHash<QString, QString> &failures) {
                      for (const GitFetch::Target &target : targets)
                          m_fetchFailures.remove(target.id);
                      m_fetchFailures.insert(failures);
                      publishProjects(withFetchOutcome(m_projects));
                      saveCatalogCache(m_projects);
                      // What came in shows as commits behind once the projects are read again.
                      for (const GitFetch::Target &target : targets)
                          refreshProjectQuietly(target.id);
                      m_isFetching = false;
                      Q_EMIT isFetchingChanged();
                      Q_EMIT fetchFinished(int(targets.size()), int(failures.size()));
                  });
}

void GitProjectCatalog::adoptFetchFailures(const QHash<QString, QString> &failures) {
    m_fetchFailures.insert(failures);
    publishProjects(withFetchOutcome(m_projects));
}

void GitProjectCatalog::refreshProjectQuietly(const QString &id) {
    // A full refresh read its facts maybe before this change: this one runs after it.
    if (m_isLoading) {
        m_quietAfterReload.insert(id);
        return;
    }
    if (m_quietRunning.contains(id)) {
        m_quietAgain.insert(id);
        return;
    }
    const auto found = std::find_if(m_projects.cbegin(), m_projects.cend(),
                                    [&](const GitProject &project) { return project.id == id; });
    if (found == m_projects.cend()) return;
    m_quietRunning.insert(id);
    const GitRunner runner(m_quietCancellation);
    const QString path = found->path;
    const QList<GeoSeed> seeds = ProjectPlacement::seedGeo();
    const QList<GeoCity> cities = ProjectPlacement::cityPool();
    // At the pool's default priority: behind the clicked project's refresh, before nothing else.
    m_background.run(
        [path, seeds, cities, runner] {
            return ProjectScanner::scanOneProject(path, ProjectPlacement::loadOverrides(), seeds, cities,
                                                  runner);
        },
        [this, id](const GitProject &fresh) {
            m_quietRunning.remove(id);
            // A full refresh that started meanwhile publishes its own facts, then this one again.
            if (m_isLoading) {
                m_quietAfterReload.insert(id);
                return;
            }
            replaceProject(fresh);
            if (m_quietAgain.remove(id)) refreshProjectQuietly(id);
        });
}

void GitProjectCatalog::syncProjectFolders() {
    if (m_isLoading || m_folderSyncRunning) {
        m_folderSyncAgain = true;
        return;
    }
    m_folderSyncRunning = true;
    const QStringList roots = m_roots;
    QSet<QString> known;
    for (const GitProject &project : m_projects)
        known.insert(project.id);
    const QList<GeoSeed> seeds = ProjectPlacement::seedGeo();
    const QList<GeoCity> cities = ProjectPlacement::cityPool();
    const GitRunner runner(m_quietCancellation);
    struct FolderSync {
        QStringList present;
        QList<GitProject> added;
    };
    m_background.run(
        [roots, known, seeds, cities, runner] {
            FolderSync sync;
            sync.present = ProjectDiscovery::discoverRepos(roots);
            const GeoOverrides overrides = ProjectPlacement::loadOverrides();
            for (const QString &path : sync.present)
                if (!known.contains(path))
                    sync.added.append(ProjectScanner::scanOneProject(path, overrides, seeds, cities, runner));
            return sync;
        },
        [this](const FolderSync &sync) {
            m_folderSyncRunning = false;
            if (m_isLoading) {
                m_folderSyncAgain = true;
                return;
            }
            // The known ones in their places, the new ones after them; publishing sorts them in.
            QList<GitProject> updated;
            const QSet<QString> present(sync.present.cbegin(), sync.present.cend());
            for (const GitProject &project : m_projects)
                if (present.contains(project.id)) updated.append(project);
            updated.append(sync.added);
            if (updated.size() != m_projects.size() || !sync.added.isEmpty()) {
                apply(updated);
                saveCatalogCache(m_projects);
            }
            if (std::exchange(m_folderSyncAgain, false)) syncProjectFolders();
        });
}

void GitProjectCatalog::checkWorkingTreeQuietly(const QString &id) {
    if (m_isLoading || m_quietRunning.contains(id)) return;
    const auto found = std::find_if(m_projects.cbegin(), m_projects.cend(),
                                    [&](const GitProject &project) { return project.id == id; });
    if (found == m_projects.cend()) return;
    const QList<GitRepositoryState> repositories = found->repositoryStates();
    if (repositories.isEmpty()) return;
    const GitRunner runner(m_quietCancellation);
    m_quietRunning.insert(id);
    // Each working copy's changed-files flag and counts against the record: a full quiet refresh
    // only when one differs (or git fails where it answered, or answers where it failed).
    m_background.run(
        [repositories, runner] {
            for (const GitRepositoryState &repository : repositories) {
                const GitResult status = GitFactsReader::readStatusHeader(repository.path, runner);
                if (!status.ok()) {
                    if (!repository.gitFailure) return true;
                    continue;
                }
                const qsizetype feed = status.output.indexOf(QLatin1Char('\n'));
                const auto [ahead, behind] = GitOutputParser::parseAheadBehindCounts(
                    feed < 0 ? status.output : status.output.left(feed));
                if (repository.gitFailure ||
                    GitOutputParser::statusShowsChanges(status.output) != repository.isDirty ||
                    ahead != repository.aheadCount || behind != repository.behindCount)
                    return true;
            }
            return false;
        },
        [this, id](bool differs) {
            m_quietRunning.remove(id);
            if (differs || m_quietAgain.remove(id)) refreshProjectQuietly(id);
        });
}
