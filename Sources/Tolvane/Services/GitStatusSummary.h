#pragma once

#include <QString>
#include <optional>

// What `git status --porcelain=v2 --branch --show-stash` says about one working copy.
struct GitStatusSummary {
    std::optional<QString> head; // the checked-out branch; absent when HEAD is detached
    bool unborn = false;         // the branch has no commit yet
    std::optional<QString> upstream;
    bool upstreamGone = false; // an upstream is configured but its branch no longer exists
    qint64 aheadCount = 0;
    qint64 behindCount = 0;
    qint64 stashCount = 0;
    qint64 stagedCount = 0;
    qint64 unstagedCount = 0;
    qint64 untrackedCount = 0;
    qint64 conflictedCount = 0;
    // The output was cut short: the counts are lower bounds.
    bool countsTruncated = false;

    bool operator==(const GitStatusSummary &) const = default;

    bool isDirty() const { return stagedCount + unstagedCount + untrackedCount + conflictedCount > 0; }
    // The branch text the records have always carried: "main", "HEAD (no branch)",
    // "No commits yet on main".
    QString branchSummary() const;
    // Reads the answer; `truncated` says it was cut, so its last line may be incomplete.
    static GitStatusSummary parse(const QString &output, bool truncated = false);
};
