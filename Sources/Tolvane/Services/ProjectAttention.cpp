/*
 * Derives a project's attention reasons from its fetch result and each repository's git state,
 * then marks the reasons silenced for the project. needsAttention, countNeedingAttention and
 * pointState all work from that list and count only unsilenced reasons. pointState ranks the core
 * from unknown through operation and uncommitted to elsewhere, and it leaves ahead or behind on
 * the checked-out branch to the ring. syncRing reads the repositories' own ahead and behind counts
 * directly. A repository gets a label only when the project has several, and checkedOutBranch uses
 * the same rule to match a reason back to its repository.
 */
#include "ProjectAttention.h"

#include <algorithm>

namespace {
void addRepositoryReasons(const GitRepositoryState &repository, const QString &label,
                          QList<AttentionReason> &reasons) {
    // Returns a reference into `reasons` so the caller can set detail, extra or atLeast right
    // after. The reference is valid only until the next append.
    auto add = [&](AttentionKind kind, const QString &branch = {}, qint64 count = 0) -> AttentionReason & {
        AttentionReason reason;
        reason.kind = kind;
        reason.repository = label;
        reason.branch = branch;
        reason.count = count;
        reasons.append(reason);
        return reasons.last();
    };
    // What a failing git said about the rest is not to be trusted.
    if (repository.gitFailure) {
        add(AttentionKind::unknown).detail = *repository.gitFailure;
        return;
    }
    // A conflict without a running operation still yields an operation reason, with operation none
    // and the conflict count in extra.
    if (repository.operation != GitOperation::none || repository.conflictedCount > 0) {
        AttentionReason &reason = add(AttentionKind::operation);
        reason.operation = repository.operation;
        reason.extra = repository.conflictedCount;
        reason.detail = repository.operationBranch.value_or(QString());
    }
    const qint64 changed = repository.stagedCount + repository.unstagedCount;
    // A record from before the counts were kept knows only that something changed.
    const bool uncounted =
        repository.isDirty && changed + repository.untrackedCount + repository.conflictedCount == 0;
    // Example: isDirty with staged, unstaged, untracked and conflicted all at 0 still gives an
    // uncommitted reason, with count 0 and extra 0.
    if (changed > 0 || uncounted) {
        // The staged count goes in count and the unstaged count in extra: 2 staged and 3 unstaged
        // give count 2 and extra 3.
        AttentionReason &reason = add(AttentionKind::uncommitted, {}, repository.stagedCount);
        reason.extra = repository.unstagedCount;
        reason.atLeast = repository.countsTruncated;
    }
    if (repository.untrackedCount > 0)
        add(AttentionKind::untracked, {}, repository.untrackedCount).atLeast = repository.countsTruncated;

    if (repository.branches.isEmpty()) {
        // Known only for the checked-out branch (an older record, or the branch listing failed).
        if (repository.aheadCount > 0) add(AttentionKind::unpushed, repository.branch, repository.aheadCount);
        if (repository.behindCount > 0) add(AttentionKind::behind, repository.branch, repository.behindCount);
    }
    // When branches are listed, the repository-level ahead and behind counts above are not used.
    for (const GitBranchState &branch : repository.branches) {
        if (branch.aheadCount > 0) add(AttentionKind::unpushed, branch.name, branch.aheadCount);
        if (branch.behindCount > 0) add(AttentionKind::behind, branch.name, branch.behindCount);
        if (branch.upstreamGone)
            add(AttentionKind::upstreamGone, branch.name).detail = branch.upstream.value_or(QString());
        // Without any remote every branch lacks one; that is said once, as the repository's.
        else if (!branch.upstream && !repository.withoutRemote)
            add(AttentionKind::noUpstream, branch.name);
    }
    // With no remote at all, one uncounted localOnly reason stands for the whole repository, and
    // only once it has commits. Otherwise localOnlyCount is reported.
    if (repository.withoutRemote && repository.hasCommits)
        add(AttentionKind::localOnly);
    else if (repository.localOnlyCount > 0)
        add(AttentionKind::localOnly, {}, repository.localOnlyCount);
    if (repository.stashCount > 0) add(AttentionKind::stash, {}, repository.stashCount);
}

bool counts(const AttentionReason &reason) {
    return !reason.silenced;
}

// The branch checked out in the repository a reason is about ("" when detached or unknown).
QString checkedOutBranch(const GitProject &project, const QList<GitRepositoryState> &repositories,
                         const QString &label) {
    for (const GitRepositoryState &repository : repositories) {
        // Labels are built exactly as reasons() builds them: empty for a single repository, so a
        // one-repository project matches the empty label.
        const QString own = repositories.size() > 1 ? project.repositoryLabel(repository.path) : QString();
        if (own == label) return repository.branch;
    }
    return {};
}
} // namespace

namespace ProjectAttention {
QList<AttentionReason> reasons(const GitProject &project, const AttentionSilences &silences) {
    QList<AttentionReason> list;
    // A failed fetch is listed first, before any repository's reasons, and carries no repository
    // label.
    if (project.fetchFailure) {
        AttentionReason failed;
        failed.kind = AttentionKind::fetchFailed;
        failed.detail = *project.fetchFailure;
        list.append(failed);
    }
    const QList<GitRepositoryState> repositories = project.repositoryStates();
    const bool several = repositories.size() > 1;
    for (const GitRepositoryState &repository : repositories) {
        QList<AttentionReason> own;
        addRepositoryReasons(repository, several ? project.repositoryLabel(repository.path) : QString(), own);
        // Sorting per repository keeps each repository's reasons together. The stable sort by kind
        // keeps the add order within a kind, such as branches in listing order.
        std::stable_sort(own.begin(), own.end(), [](const AttentionReason &a, const AttentionReason &b) {
            return int(a.kind) < int(b.kind);
        });
        list.append(own);
    }
    for (AttentionReason &reason : list)
        reason.silenced = silences.contains(project.path, reason.kind);
    return list;
}

bool needsAttention(const GitProject &project, const AttentionSilences &silences) {
    const QList<AttentionReason> list = reasons(project, silences);
    return std::any_of(list.cbegin(), list.cend(), counts);
}

int countNeedingAttention(const QList<GitProject> &projects, const AttentionSilences &silences) {
    return int(std::count_if(projects.cbegin(), projects.cend(),
                             [&](const GitProject &project) { return needsAttention(project, silences); }));
}

PointState pointState(const GitProject &project, const AttentionSilences &silences) {
    const QList<GitRepositoryState> repositories = project.repositoryStates();
    // A project with no repositories is noGit before any reason is checked, even a failed fetch.
    if (repositories.isEmpty()) return PointState::noGit;
    const QList<AttentionReason> list = reasons(project, silences);
    auto any = [&](std::initializer_list<AttentionKind> kinds) {
        return std::any_of(list.cbegin(), list.cend(), [&](const AttentionReason &reason) {
            return counts(reason) && std::find(kinds.begin(), kinds.end(), reason.kind) != kinds.end();
        });
    };
    // The order of these checks sets precedence: a repository in an unknown state outweighs
    // another that is mid-operation.
    if (any({AttentionKind::unknown})) return PointState::unknown;
    if (any({AttentionKind::operation})) return PointState::operation;
    if (any({AttentionKind::uncommitted, AttentionKind::untracked})) return PointState::uncommitted;
    // The checked-out branch ahead or behind shows as the ring; anything else is work elsewhere.
    const bool elsewhere = std::any_of(list.cbegin(), list.cend(), [&](const AttentionReason &reason) {
        if (!counts(reason)) return false;
        // Any other counting reason, such as fetchFailed, stash, noUpstream, upstreamGone or
        // localOnly, makes the point elsewhere.
        if (reason.kind != AttentionKind::unpushed && reason.kind != AttentionKind::behind) return true;
        // Example: with main checked out and feature ahead by 2, the unpushed reason names
        // feature, not main, so the point is elsewhere. Main ahead alone falls through to clean or
        // noCommits.
        return reason.branch != checkedOutBranch(project, repositories, reason.repository);
    });
    if (elsewhere) return PointState::elsewhere;
    const bool anyCommits =
        std::any_of(repositories.cbegin(), repositories.cend(),
                    [](const GitRepositoryState &repository) { return repository.hasCommits; });
    // When nothing counts, commits in any repository make the point clean; otherwise it is
    // noCommits.
    return anyCommits ? PointState::clean : PointState::noCommits;
}

SyncRing syncRing(const GitProject &project, const AttentionSilences &silences) {
    bool ahead = false;
    bool behind = false;
    for (const GitRepositoryState &repository : project.repositoryStates()) {
        // Failed repositories are skipped, as in addRepositoryReasons, which reports only unknown
        // for them.
        if (repository.gitFailure) continue;
        // Only the repository-level counts are read, so branches other than the checked-out one
        // never set the ring.
        ahead = ahead || repository.aheadCount > 0;
        behind = behind || repository.behindCount > 0;
    }
    // Silences apply per kind after the scan: a silenced unpushed clears ahead, which turns
    // diverged into behind.
    ahead = ahead && !silences.contains(project.path, AttentionKind::unpushed);
    behind = behind && !silences.contains(project.path, AttentionKind::behind);
    if (ahead && behind) return SyncRing::diverged;
    if (ahead) return SyncRing::ahead;
    if (behind) return SyncRing::behind;
    return SyncRing::even;
}
QString rawValue(PointState state) {
    switch (state) {
    case PointState::clean:
        return QStringLiteral("clean");
    case PointState::uncommitted:
        return QStringLiteral("uncommitted");
    case PointState::operation:
        return QStringLiteral("operation");
    case PointState::elsewhere:
        return QStringLiteral("elsewhere");
    case PointState::unknown:
        return QStringLiteral("unknown");
    case PointState::noGit:
        return QStringLiteral("noGit");
    case PointState::noCommits:
        return QStringLiteral("noCommits");
    }
    // Reached only for a value outside the listed cases.
    return {};
}
} // namespace ProjectAttention
