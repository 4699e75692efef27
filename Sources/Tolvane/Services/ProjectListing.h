#pragma once

#include "AttentionSilences.h"
#include "GitCommit.h"
#include "GitProject.h"
#include "POIListFilter.h"

#include <QList>
#include <QString>

// What the map page lists from the projects: the filtered list and the activity feed.
namespace ProjectListing {
constexpr int activityFeedLimit = 40;

// The catalog's one order: newest last commit first; a project without commits counts as the
// oldest. Stable, so equal dates keep the order they come in.
void sortNewestCommitFirst(QList<GitProject> &projects);
// The projects the filter passes whose name, place, remote or path below the home holds the
// trimmed search text, case-insensitively, in list order.
QList<GitProject> filterProjects(const QList<GitProject> &projects, POIListFilter filter,
                                 const QString &searchText, const AttentionSilences &silences = {});
// The newest commits of all projects, newest first, each commit once however many projects share
// it, at most activityFeedLimit.
QList<GitCommit> buildActivityFeed(const QList<GitProject> &projects);
} // namespace ProjectListing
