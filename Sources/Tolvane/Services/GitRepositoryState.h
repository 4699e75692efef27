#pragma once

#include "GitBranchState.h"
#include "GitOperation.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// Everything left undone in one working copy of a project: its branches against their upstreams,
// commits on no remote, stashes, an operation in progress and the changes of its working tree.
// A project folder holding several repositories has one of these for each.
struct GitRepositoryState {
    QString path; // the working copy
    std::optional<QString> remoteURL;
    QString branch; // as GitProject::branch
    bool hasCommits = false;
    bool isDirty = false;
    qint64 aheadCount = 0; // the checked-out branch against its upstream
    qint64 behindCount = 0;
    std::optional<QString> gitFailure;
    QList<GitBranchState> branches; // every local branch, in ref order
    // The repository has no remote at all, so every commit in it exists only here.
    bool withoutRemote = false;
    // Commits of the local branches without a live upstream that no remote-tracking branch holds
    // (0 without a remote: the repository itself says so). Those of a branch with an upstream are
    // its aheadCount.
    qint64 localOnlyCount = 0;
    qint64 stashCount = 0;
    GitOperation operation = GitOperation::none;
    std::optional<QString> operationBranch; // the branch a rebase is rewriting
    qint64 stagedCount = 0;
    qint64 unstagedCount = 0;
    qint64 untrackedCount = 0;
    qint64 conflictedCount = 0;
    bool countsTruncated = false; // the counts are lower bounds (git's answer was too long)

    bool operator==(const GitRepositoryState &) const = default;

    QJsonObject toJson() const;
    static std::optional<GitRepositoryState> fromJson(const QJsonObject &object);
};

size_t qHash(const GitRepositoryState &repository, size_t seed = 0);
