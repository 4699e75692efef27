#pragma once

#include "GitCommit.h"
#include "GitRepositoryState.h"
#include "GitRunner.h"

#include <QList>
#include <QString>

// The Git facts of one working copy: what is left undone in it and its newest commits.
struct GitFacts {
    GitRepositoryState repository; // gitFailure: the first git call that failed or ran out of time
    QList<GitCommit> recentCommits;
};

// The git calls a scan makes on one working copy; they block, so callers run them on background
// threads. Four calls (remote, status, branches, log), a fifth only when some branch may hold
// commits that no remote has; the operation in progress comes from files, without git.
namespace GitFactsReader {
GitFacts readGitFacts(const QString &root, const QString &name, const QString &path,
                      const GitRunner &runner = GitRunner());
// `status --porcelain=v1 -b`, its first line and whether anything follows it: the cheap check of a
// working tree that is not watched.
GitResult readStatusHeader(const QString &root, const GitRunner &runner = GitRunner());
} // namespace GitFactsReader
