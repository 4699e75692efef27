#pragma once

#include <QList>
#include <QString>
#include <optional>

// A git command left half done in a working copy, as the state files in its git folder tell.
enum class GitOperation { none, merge, rebase, applyMailbox, cherryPick, revert, bisect };

namespace GitOperations {
inline const QList<GitOperation> allCases = {
    GitOperation::none,       GitOperation::merge,  GitOperation::rebase, GitOperation::applyMailbox,
    GitOperation::cherryPick, GitOperation::revert, GitOperation::bisect};
QString rawValue(GitOperation operation);
std::optional<GitOperation> fromRawValue(const QString &raw);

struct InProgress {
    GitOperation operation = GitOperation::none;
    // The branch being rebased ("feature/x"), when git noted it.
    std::optional<QString> branch;
    bool operator==(const InProgress &) const = default;
};
// Reads the state files of the git folder `gitDir` (for a linked worktree, its own folder under
// .git/worktrees); no git runs. Disk only: worker threads.
InProgress read(const QString &gitDir);
} // namespace GitOperations
