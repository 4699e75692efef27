#pragma once

#include <QList>
#include <QString>
#include <optional>

// The kinds of work left undone that make a project need attention, in the order they are told.
enum class AttentionKind {
    unknown,      // git could not tell the state
    operation,    // a merge, rebase, cherry-pick, revert or bisect left half done, or conflicts
    uncommitted,  // staged or unstaged changes
    untracked,    // files git does not track yet
    unpushed,     // a branch ahead of its upstream
    localOnly,    // commits no remote holds (or no remote at all)
    noUpstream,   // a branch without an upstream
    upstreamGone, // a branch whose upstream was deleted
    behind,       // a branch behind its upstream
    stash,        // stashed changes
    fetchFailed,  // the last fetch failed: how far behind is not known
};

namespace AttentionKinds {
inline const QList<AttentionKind> allCases = {
    AttentionKind::unknown,    AttentionKind::operation,    AttentionKind::uncommitted,
    AttentionKind::untracked,  AttentionKind::unpushed,     AttentionKind::localOnly,
    AttentionKind::noUpstream, AttentionKind::upstreamGone, AttentionKind::behind,
    AttentionKind::stash,      AttentionKind::fetchFailed};
QString rawValue(AttentionKind kind);
std::optional<AttentionKind> fromRawValue(const QString &raw);
} // namespace AttentionKinds
