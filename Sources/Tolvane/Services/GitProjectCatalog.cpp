#include "GitProjectCatalog.h"

#include "CatalogDiskCache.h"
#include "SupportFiles.h"

#include <QDir>
#include <QFutureWatcher>
#include <QSet>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <QtConcurrent/qtconcurrenttask.h>
#include <limits>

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
    : QObject(parent), m_workspace(workspace) {
    // One thread coordinates a full scan (its eight scanners have their own pool), one serves the
    // single-project refreshes, so a click never waits for the scan.
    m_pool.setMaxThreadCount(2);
}

GitProjectCatalog::~GitProjectCatalog() {
    for (const auto &cancellation : {m_scanCancellation, m_detailCancellation})
        if (cancellation) cancellation->cancel();
    m_pool.waitForDone();
}

QStringList GitProjectCatalog::scanRoots() {
    const QString home = QDir::homePath();
    return {home + QStringLiteral("/至关重要"), home + QStringLiteral("/至关重要的lab"),
            home + QStringLiteral("/重要不可删除")};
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

void GitProjectCatalog::setDetailGitLoadingID(const std::optional<QString> &id) {
    if (m_detailGitLoadingID == id) return;
    m_detailGitLoadingID = id;
    Q_EMIT detailGitLoadingIDChanged();
}

QList<GitProject> GitProjectCatalog::filteredProjects() const {
    return filterProjects(m_projects, m_poiFilter, m_searchText);
}

QList<GitProject> GitProjectCatalog::filterProjects(const QList<GitProject> &projects, POIListFilter filter,
                                                    const QString &searchText) {
    const QString query = searchText.trimmed().toLower();
    // The path counts from the home folder down: its own name (or "tmp", "home") is in every path.
    const QString home = QDir::homePath();
    QList<GitProject> result;
    for (const GitProject &project : projects) {
        if (!POIListFilters::passes(filter, project)) continue;
        if (!query.isEmpty()) {
            const bool hasRemote = project.remoteURL && !project.remoteURL->isEmpty();
            const QString remoteName =
                hasRemote ? GitProject::shortRemoteName(project.remoteURL) : QStringLiteral("无远程");
            const bool matches =
                project.name.toLower().contains(query) || project.placeLabel.toLower().contains(query) ||
                remoteName.toLower().contains(query) || project.pathBelowHome(home).toLower().contains(query);
            if (!matches) continue;
        }
        result.append(project);
    }
    return result;
}

int GitProjectCatalog::pendingCount() const {
    return int(std::count_if(m_projects.begin(), m_projects.end(),
                             [](const GitProject &project) { return project.isPending(); }));
}

std::optional<GitProject> GitProjectCatalog::selectedProject() const {
    if (!m_selectedID) return std::nullopt;
    for (const GitProject &project : m_projects)
        if (project.id == *m_selectedID) return project;
    return std::nullopt;
}

void GitProjectCatalog::showCachedList() {
    if (m_cacheShown)
        return;
    m_cacheShown = true;
    const auto bytes = SupportFiles::read(QString::fromLatin1(SupportFiles::catalogCacheName));
    const auto cache = bytes ? CatalogDiskCache::decode(*bytes) : std::nullopt;
    if (cache && cache->version >= CatalogDiskCache::currentVersion) {
        apply(cache->projects);
        m_cacheStale = cache->savedAt.secsTo(QDateTime::currentDateTimeUtc()) >= cacheTTL;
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
    if (m_isLoading) return;
    m_isLoading = true;
    Q_EMIT isLoadingChanged();

    const QStringList roots = scanRoots();
    const QList<GeoSeed> seeds = seedGeo();
    const QList<GeoCity> cities = cityPool();
    m_scanCancellation = std::make_shared<GitCancellation>();
    const GitRunner runner(m_scanCancellation);
    auto *watcher = new QFutureWatcher<QList<GitProject>>(this);
    connect(watcher, &QFutureWatcher<QList<GitProject>>::finished, this, [this, watcher, force] {
        const QList<GitProject> result = watcher->result();
        watcher->deleteLater();
        apply(result);
        saveCatalogCache(result);
        if (force)
            m_writer.write(QString::fromLatin1(SupportFiles::geoOverridesName),
                           [result] { persistResolvedGeo(result); });
        m_writer.whenWritten([this] {
            m_isLoading = false;
            Q_EMIT isLoadingChanged();
            Q_EMIT reloadFinished();
        });
    });
    watcher->setFuture(QtConcurrent::run(&m_pool, [roots, seeds, cities, runner] {
        return scanProjectsConcurrently(discoverRepos(roots), loadOverrides(), seeds, cities, scanConcurrency,
                                        runner);
    }));
}

void GitProjectCatalog::apply(const QList<GitProject> &projects) {
    publishProjects(withUniqueIDs(projects));
    if (m_selectedID && !selectedProject()) setSelectedID(std::nullopt);
}

void GitProjectCatalog::publishProjects(const QList<GitProject> &projects) {
    if (m_projects == projects) return;
    m_projects = projects;
    Q_EMIT projectsChanged();
    const QList<GitCommit> feed = buildActivityFeed(m_projects);
    if (m_activityFeed != feed) {
        m_activityFeed = feed;
        Q_EMIT activityFeedChanged();
    }
}

void GitProjectCatalog::refreshSelectedGitDetails() {
    if (m_selectedID) refreshGitDetails(*m_selectedID);
}

void GitProjectCatalog::cancelDetailRefresh() {
    ++m_detailRefreshGeneration;
    if (m_detailCancellation) m_detailCancellation->cancel();
    setDetailGitLoadingID(std::nullopt);
}

void GitProjectCatalog::refreshGitDetails(const QString &id) {
    const auto found = std::find_if(m_projects.cbegin(), m_projects.cend(),
                                    [&](const GitProject &project) { return project.id == id; });
    if (found == m_projects.cend()) return;
    const quint64 generation = ++m_detailRefreshGeneration;
    // The superseded refresh stops its git at once and gives its thread to this one.
    if (m_detailCancellation) m_detailCancellation->cancel();
    m_detailCancellation = std::make_shared<GitCancellation>();
    const GitRunner runner(m_detailCancellation);
    setDetailGitLoadingID(id);

    const QString path = found->path;
    const QList<GeoSeed> seeds = seedGeo();
    const QList<GeoCity> cities = cityPool();
    auto *watcher = new QFutureWatcher<GitProject>(this);
    connect(watcher, &QFutureWatcher<GitProject>::finished, this, [this, watcher, generation, id] {
        const GitProject fresh = watcher->result();
        watcher->deleteLater();
        // A newer selection superseded this refresh: its result is dropped.
        bool applied = false;
        if (generation == m_detailRefreshGeneration) {
            QList<GitProject> updated = m_projects;
            const auto index = std::find_if(updated.begin(), updated.end(),
                                            [&](const GitProject &project) { return project.id == id; });
            if (index != updated.end()) {
                *index = fresh;
                publishProjects(updated);
                saveCatalogCache(m_projects);
                applied = true;
            }
        }
        auto finish = [this, id] {
            if (m_detailGitLoadingID == id) setDetailGitLoadingID(std::nullopt);
        };
        if (applied)
            m_writer.whenWritten(finish);
        else
            finish();
    });
    // In front of anything queued, the newest first; a superseded one that has not started yet
    // returns at once, its cancellation raised.
    const int priority = int(qMin<quint64>(generation, quint64(std::numeric_limits<int>::max())));
    watcher->setFuture(QtConcurrent::task([path, seeds, cities, runner] {
                           return scanOneProject(path, loadOverrides(), seeds, cities, runner);
                       })
                           .onThreadPool(m_pool)
                           .withPriority(priority)
                           .spawn());
}

void GitProjectCatalog::saveCatalogCache(const QList<GitProject> &projects) {
    // Encoded on the writer thread too: 240 projects take a few milliseconds.
    m_writer.write(QString::fromLatin1(SupportFiles::catalogCacheName), [projects] {
        const CatalogDiskCache cache{CatalogDiskCache::currentVersion, QDateTime::currentDateTimeUtc(),
                                     projects};
        SupportFiles::writeAtomically(QString::fromLatin1(SupportFiles::catalogCacheName), cache.encode());
    });
}
