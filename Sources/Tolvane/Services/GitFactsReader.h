#pragma once

#include "GitCommit.h"
#include "GitRunner.h"

#include <QList>
#include <QString>
#include <optional>

// The Git facts of one working copy, as the three git calls of a scan give them.
struct GitFacts {
    std::optional<QString> remoteURL;
    QString branch;
    bool isDirty = false;
    qint64 aheadCount = 0;
    qint64 behindCount = 0;
    std::optional<QString> aheadBehind;
    QList<GitCommit> recentCommits;
    // Why the facts are incomplete: the first git call that failed or ran out of time.
    std::optional<QString> failure;
};

// The git calls a scan makes on one working copy; they block, so callers run them on background threads.
namespace GitFactsReader {
GitFacts readGitFacts(const QString &root, const QString &name, const QString &path,
                      const GitRunner &runner = GitRunner());
// `status --porcelain=v1 -b`, its first line and whether anything follows it.
GitResult readStatus(const QString &root, const GitRunner &runner = GitRunner());
} // namespace GitFactsReader
