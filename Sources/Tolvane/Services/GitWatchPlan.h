#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Where a working copy keeps the Git metadata that changes with a commit, checkout, stage, fetch or
// push, and which folders of its working tree are worth watching. Reads the disk: worker threads
// only.
namespace GitWatchPlan {
struct MetadataFolders {
    QString gitDir;    // HEAD and index (for a linked worktree: .git/worktrees/<name>)
    QString commonDir; // refs, packed-refs, FETCH_HEAD (the main .git)
    bool operator==(const MetadataFolders &) const = default;
};

// The folders of the working copy at `root`: a .git folder, or a .git file pointing elsewhere
// ("gitdir: …", as linked worktrees and submodules have it) with an optional "commondir".
std::optional<MetadataFolders> metadataFolders(const QString &root);
// The gitDir and commonDir plus every folder below commonDir/refs.
QStringList metadataWatchFolders(const MetadataFolders &folders);
// Whether a change of `name` in the git folder (not refs) says something about the facts shown.
bool isFactFile(const QString &name);
// Folders of a working tree never worth a watch: .git and heavy generated or dependency folders.
bool isSkippedTreeFolder(const QString &name);
// The working tree's folders from `root` down, skipping the above, or nothing when there are
// more than `limit`: such a tree is checked by a periodic status instead.
std::optional<QStringList> treeFolders(const QString &root, int limit);
} // namespace GitWatchPlan
