#pragma once

#include "AttentionReason.h"
#include "AttentionSilences.h"
#include "GitProject.h"

#include <QList>

// How a project looks on the map: the point's core and the ring around it.
enum class PointState { clean, uncommitted, operation, elsewhere, unknown, noGit, noCommits };
enum class SyncRing { even, ahead, behind, diverged };

// The one rule deciding whether a project needs attention, and why. A project needs it when any
// of its repositories has uncommitted or untracked changes, a conflict or an operation left half
// done, a branch ahead of, behind, without or with a deleted upstream, commits on no remote (or no
// remote at all), stashes, an unknown git state, or when its last fetch failed; reasons the user
// silenced for the project do not count. The count "待处理", the filter chip, the list marks, the
// dock, the map and `tolvane status` all ask here.
namespace ProjectAttention {
// Every reason, the silenced ones marked, grouped by repository and told in the kinds' order.
QList<AttentionReason> reasons(const GitProject &project, const AttentionSilences &silences = {});
bool needsAttention(const GitProject &project, const AttentionSilences &silences = {});
int countNeedingAttention(const QList<GitProject> &projects, const AttentionSilences &silences = {});
// The point's core: no git and no commits are neutral; a clean checkout with work left on other
// branches, in stashes or only here is `elsewhere`, told apart from clean.
PointState pointState(const GitProject &project, const AttentionSilences &silences = {});
// The checked-out branches against their upstreams (commits to push, to pull, or both).
SyncRing syncRing(const GitProject &project, const AttentionSilences &silences = {});
// "clean", "uncommitted", "operation", "elsewhere", "unknown", "noGit", "noCommits".
QString rawValue(PointState state);
} // namespace ProjectAttention
