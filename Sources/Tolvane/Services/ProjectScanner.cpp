#include "ProjectScanner.h"

#include "GitFactsReader.h"
#include "GitOutputParser.h"
#include "ProjectDiscovery.h"
#include "ProjectListing.h"

#include <QFileInfo>
#include <QMutex>
#include <QThreadPool>
#include <algorithm>

namespace {
// The working copy with the newest commit serves the folder; on a tie the later one in listing
// order, and one without commits only when no other has any.
qsizetype servingRepository(const QList<GitFacts> &all) {
    qsizetype best = 0;
    QDateTime bestDate;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QList<GitCommit> &commits = all.at(i).recentCommits;
        const QDateTime date = commits.isEmpty() ? QDateTime() : commits.first().date;
        if (!bestDate.isValid() || (date.isValid() && date >= bestDate)) {
            best = i;
            bestDate = date;
        }
    }
    return best;
}
} // namespace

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
    const QStringList roots = ProjectDiscovery::findGitRoots(path);
    if (roots.isEmpty()) {
        project.branch = QStringLiteral("—");
        return project;
    }
    // Every working copy is read: an edit in the older of two repositories is work left undone too.
    QList<GitFacts> all;
    for (const QString &root : roots)
        all.append(GitFactsReader::readGitFacts(root, project.name, path, runner));
    GitFacts &serving = all[servingRepository(all)];
    const GitRepositoryState &facts = serving.repository;
    project.gitRootPath = facts.path;
    project.remoteURL = facts.remoteURL;
    project.branch = facts.branch;
    project.isDirty = facts.isDirty;
    project.aheadCount = facts.aheadCount;
    project.behindCount = facts.behindCount;
    project.aheadBehind = GitOutputParser::formatAheadBehind(facts.aheadCount, facts.behindCount);
    project.gitFailure = facts.gitFailure;
    project.recentCommits = std::move(serving.recentCommits);
    if (!project.recentCommits.isEmpty()) project.lastCommit = project.recentCommits.first();
    for (const GitFacts &one : std::as_const(all))
        project.repositories.append(one.repository);
    std::sort(project.repositories.begin(), project.repositories.end(),
              [](const GitRepositoryState &a, const GitRepositoryState &b) { return a.path < b.path; });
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
