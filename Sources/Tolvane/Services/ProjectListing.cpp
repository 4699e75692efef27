#include "ProjectListing.h"

#include <QDir>
#include <QSet>
#include <algorithm>

void ProjectListing::sortNewestCommitFirst(QList<GitProject> &projects) {
    std::stable_sort(projects.begin(), projects.end(), [](const GitProject &a, const GitProject &b) {
        if (!b.lastCommit) return a.lastCommit.has_value();
        return a.lastCommit && a.lastCommit->date > b.lastCommit->date;
    });
}

QList<GitProject> ProjectListing::filterProjects(const QList<GitProject> &projects, POIListFilter filter,
                                                 const QString &searchText,
                                                 const AttentionSilences &silences) {
    const QString query = searchText.trimmed().toLower();
    // The path counts from the home folder down: its own name (or "tmp", "home") is in every path.
    const QString home = QDir::homePath();
    QList<GitProject> result;
    for (const GitProject &project : projects) {
        if (!POIListFilters::passes(filter, project, silences)) continue;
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

QList<GitCommit> ProjectListing::buildActivityFeed(const QList<GitProject> &projects) {
    QList<GitCommit> feed;
    for (const GitProject &project : projects)
        feed.append(project.recentCommits);
    std::stable_sort(feed.begin(), feed.end(),
                     [](const GitCommit &a, const GitCommit &b) { return a.date > b.date; });
    // Projects that share history (linked worktrees, clones of one repository) list the same
    // commits: each shows once, under the first project in list order that has it.
    QSet<QString> seen;
    QList<GitCommit> unique;
    for (const GitCommit &commit : feed) {
        if (unique.size() == activityFeedLimit) break;
        const QString hash = commit.fullHash();
        if (seen.contains(hash)) continue;
        seen.insert(hash);
        unique.append(commit);
    }
    return unique;
}
