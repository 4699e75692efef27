#include "ProjectScanner.h"

#include "GitFactsReader.h"
#include "ProjectDiscovery.h"
#include "ProjectListing.h"

#include <QFileInfo>
#include <QMutex>
#include <QThreadPool>
#include <algorithm>

GitProject ProjectScanner::scanOneProject(const QString &path, const GeoOverrides &overrides,
                                          const QList<GeoSeed> &seeds, const QList<GeoCity> &cities,
                                          const GitRunner &runner) {
    GitProject project;
    project.id = path;
    project.path = path;
    project.name = QFileInfo(path).fileName();
    const GeoPlacement place = ProjectPlacement::resolve(path, overrides, seeds, cities);
    project.placeLabel = place.label;
    project.latitude = place.lat;
    project.longitude = place.lon;
    if (ProjectDiscovery::isUnreadableName(path)) {
        project.branch = QStringLiteral("—");
        project.gitFailure = QStringLiteral("文件夹名不是有效的 UTF-8，无法读取（改名后即可显示 Git 状态）");
        return project;
    }
    project.gitRootPath = ProjectDiscovery::resolveGitRoot(path, runner);
    if (!project.gitRootPath) {
        project.branch = QStringLiteral("—");
        return project;
    }
    GitFacts facts = GitFactsReader::readGitFacts(*project.gitRootPath, project.name, path, runner);
    project.remoteURL = facts.remoteURL;
    project.branch = facts.branch;
    project.isDirty = facts.isDirty;
    project.aheadCount = facts.aheadCount;
    project.behindCount = facts.behindCount;
    project.aheadBehind = facts.aheadBehind;
    project.recentCommits = std::move(facts.recentCommits);
    project.gitFailure = facts.failure;
    if (!project.recentCommits.isEmpty()) project.lastCommit = project.recentCommits.first();
    return project;
}

QList<GitProject> ProjectScanner::scanProjectsConcurrently(const QStringList &paths,
                                                           const GeoOverrides &overrides,
                                                           const QList<GeoSeed> &seeds,
                                                           const QList<GeoCity> &cities, int concurrency,
                                                           const GitRunner &runner) {
    QList<GitProject> results;
    if (paths.isEmpty()) return results;
    results.reserve(paths.size());

    // A pool of its own keeps exactly `concurrency` scans in flight and queues the rest in path order.
    QThreadPool pool;
    pool.setMaxThreadCount(std::max(concurrency, 1));
    QMutex resultsLock;
    for (const QString &path : paths) {
        pool.start([&, path] {
            GitProject project = scanOneProject(path, overrides, seeds, cities, runner);
            QMutexLocker locker(&resultsLock);
            results.append(std::move(project));
        });
    }
    pool.waitForDone();

    // Projects without commits keep their completion order at the end.
    ProjectListing::sortNewestCommitFirst(results);
    return results;
}
