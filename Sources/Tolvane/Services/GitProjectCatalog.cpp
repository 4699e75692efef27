#include "GitProjectCatalog.h"

#include "CatalogDiskCache.h"
#include "SupportFiles.h"

#include <QDir>
#include <QFutureWatcher>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

GitProjectCatalog::GitProjectCatalog(Workspace *workspace, QObject *parent)
    : QObject(parent), m_workspace(workspace) {}

GitProjectCatalog::~GitProjectCatalog() = default;

QStringList GitProjectCatalog::scanRoots() {
    const QString home = QDir::homePath();
    return {home + QStringLiteral("/至关重要"), home + QStringLiteral("/至关重要的lab"),
            home + QStringLiteral("/重要不可删除")};
}

void GitProjectCatalog::setSelectedID(const std::optional<QString> &id) {
    if (m_selectedID == id)
        return;
    m_selectedID = id;
    Q_EMIT selectedIDChanged();
}

void GitProjectCatalog::setSearchText(const QString &text) {
    if (m_searchText == text)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
}

void GitProjectCatalog::setPoiFilter(POIListFilter filter) {
    if (m_poiFilter == filter)
        return;
    m_poiFilter = filter;
    Q_EMIT poiFilterChanged();
}

void GitProjectCatalog::setDetailGitLoadingID(const std::optional<QString> &id) {
    if (m_detailGitLoadingID == id)
        return;
    m_detailGitLoadingID = id;
    Q_EMIT detailGitLoadingIDChanged();
}

QList<GitProject> GitProjectCatalog::filteredProjects() const {
    return filterProjects(m_projects, m_poiFilter, m_searchText);
}

QList<GitProject> GitProjectCatalog::filterProjects(const QList<GitProject> &projects, POIListFilter filter,
                                                    const QString &searchText) {
    const QString query = searchText.trimmed().toLower();
    QList<GitProject> result;
    for (const GitProject &project : projects) {
        if (!POIListFilters::passes(filter, project))
            continue;
        if (!query.isEmpty()) {
            const bool hasRemote = project.remoteURL && !project.remoteURL->isEmpty();
            const QString remoteName =
                hasRemote ? GitProject::shortRemoteName(project.remoteURL) : QStringLiteral("无远程");
            const bool matches = project.name.toLower().contains(query) ||
                                 project.placeLabel.toLower().contains(query) ||
                                 remoteName.toLower().contains(query) || project.path.toLower().contains(query);
            if (!matches)
                continue;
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
    if (!m_selectedID)
        return std::nullopt;
    for (const GitProject &project : m_projects)
        if (project.id == *m_selectedID)
            return project;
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
    if (m_didStart)
        return;
    m_didStart = true;
    QTimer::singleShot(0, this, [this] {
        showCachedList();
        reload(m_cacheStale);
    });
}

void GitProjectCatalog::reload(bool force) {
    if (m_isLoading)
        return;
    m_isLoading = true;
    Q_EMIT isLoadingChanged();

    const GeoOverrides overrides = loadOverrides();
    const QStringList roots = scanRoots();
    const QList<GeoSeed> seeds = seedGeo();
    const QList<GeoCity> cities = cityPool();
    auto *watcher = new QFutureWatcher<QList<GitProject>>(this);
    connect(watcher, &QFutureWatcher<QList<GitProject>>::finished, this, [this, watcher, force] {
        const QList<GitProject> result = watcher->result();
        watcher->deleteLater();
        apply(result);
        saveCatalogCache(result);
        if (force)
            persistResolvedGeo(result);
        m_isLoading = false;
        Q_EMIT isLoadingChanged();
        Q_EMIT reloadFinished();
    });
    watcher->setFuture(QtConcurrent::run([roots, overrides, seeds, cities] {
        return scanProjectsConcurrently(discoverRepos(roots), overrides, seeds, cities, scanConcurrency);
    }));
}

void GitProjectCatalog::apply(const QList<GitProject> &projects) {
    publishProjects(projects);
    if (m_selectedID && !selectedProject())
        setSelectedID(std::nullopt);
}

void GitProjectCatalog::publishProjects(const QList<GitProject> &projects) {
    if (m_projects == projects)
        return;
    m_projects = projects;
    Q_EMIT projectsChanged();
    const QList<GitCommit> feed = buildActivityFeed(m_projects);
    if (m_activityFeed != feed) {
        m_activityFeed = feed;
        Q_EMIT activityFeedChanged();
    }
}

void GitProjectCatalog::refreshSelectedGitDetails() {
    if (m_selectedID)
        refreshGitDetails(*m_selectedID);
}

void GitProjectCatalog::cancelDetailRefresh() {
    ++m_detailRefreshGeneration;
    setDetailGitLoadingID(std::nullopt);
}

void GitProjectCatalog::refreshGitDetails(const QString &id) {
    const auto found = std::find_if(m_projects.cbegin(), m_projects.cend(),
                                    [&](const GitProject &project) { return project.id == id; });
    if (found == m_projects.cend())
        return;
    const quint64 generation = ++m_detailRefreshGeneration;
    setDetailGitLoadingID(id);

    const QString path = found->path;
    const GeoOverrides overrides = loadOverrides();
    const QList<GeoSeed> seeds = seedGeo();
    const QList<GeoCity> cities = cityPool();
    auto *watcher = new QFutureWatcher<GitProject>(this);
    connect(watcher, &QFutureWatcher<GitProject>::finished, this, [this, watcher, generation, id] {
        const GitProject fresh = watcher->result();
        watcher->deleteLater();
        // A newer selection superseded this refresh: its result is dropped.
        if (generation == m_detailRefreshGeneration) {
            QList<GitProject> updated = m_projects;
            const auto index = std::find_if(updated.begin(), updated.end(),
                                            [&](const GitProject &project) { return project.id == id; });
            if (index != updated.end()) {
                *index = fresh;
                publishProjects(updated);
                saveCatalogCache(m_projects);
            }
        }
        if (m_detailGitLoadingID == id)
            setDetailGitLoadingID(std::nullopt);
    });
    watcher->setFuture(QtConcurrent::run(
        [path, overrides, seeds, cities] { return scanOneProject(path, overrides, seeds, cities); }));
}

void GitProjectCatalog::saveCatalogCache(const QList<GitProject> &projects) const {
    const CatalogDiskCache cache{CatalogDiskCache::currentVersion, QDateTime::currentDateTimeUtc(), projects};
    SupportFiles::writeAtomically(QString::fromLatin1(SupportFiles::catalogCacheName), cache.encode());
}
