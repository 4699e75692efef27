/*
 * Parses the tab-separated lines that a ref listing prints in the layout given by format(), and
 * answers questions about the result. Each line with all five fields becomes either a
 * remote-tracking tip, which only fills remoteTips and sets hasRemoteRefs, or a local branch
 * carrying its tip, its upstream and its ahead or behind counts. Other refs are skipped.
 * branchStates, unprovenTips and upstreamRemotes only read what parse built.
 */
#include "GitRefListing.h"

namespace {
const QString headsPrefix = QStringLiteral("refs/heads/");
const QString remotesPrefix = QStringLiteral("refs/remotes/");

// Drops the refs/heads/ or refs/remotes/ prefix: "refs/remotes/origin/main" gives "origin/main".
// Any other ref comes back unchanged.
QString shortRefName(const QString &ref) {
    if (ref.startsWith(headsPrefix)) return ref.mid(headsPrefix.size());
    if (ref.startsWith(remotesPrefix)) return ref.mid(remotesPrefix.size());
    return ref;
}

// "ahead 2, behind 1", "behind 3", "gone" or nothing.
void readTrack(GitBranchState &branch, const QString &track) {
    // "gone" sets only the flag and leaves the counts as they were.
    if (track == QLatin1String("gone")) {
        branch.upstreamGone = true;
        return;
    }
    // Each piece is a word and a number: "ahead 2, behind 1" gives aheadCount 2 and behindCount 1.
    // A piece without a space, without a number or with a negative count is skipped.
    for (const QString &piece : track.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        const qsizetype space = piece.indexOf(QLatin1Char(' '));
        if (space < 0) continue;
        bool ok = false;
        const qint64 count = piece.mid(space + 1).toLongLong(&ok);
        if (!ok || count < 0) continue;
        if (piece.startsWith(QLatin1String("ahead")))
            branch.aheadCount = count;
        else if (piece.startsWith(QLatin1String("behind")))
            branch.behindCount = count;
    }
}
} // namespace

const QString &GitRefListing::format() {
    static const QString text = QStringLiteral(
        "%(refname)%09%(objectname)%09%(upstream)%09%(upstream:track,nobracket)%09%(upstream:remotename)");
    return text;
}

GitRefListing GitRefListing::parse(const QString &output) {
    GitRefListing listing;
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // A line with fewer than five tab fields is dropped; extra fields are ignored.
        if (fields.size() < 5) continue;
        const QString &ref = fields.at(0);
        if (ref.startsWith(remotesPrefix)) {
            listing.hasRemoteRefs = true;
            listing.remoteTips.insert(fields.at(1));
            continue;
        }
        // Tags and any other refs outside refs/heads are skipped here.
        if (!ref.startsWith(headsPrefix)) continue;
        Branch branch;
        branch.state.name = shortRefName(ref);
        branch.tip = fields.at(1);
        branch.upstreamRef = fields.at(2);
        branch.upstreamRemote = fields.at(4);
        // An empty upstream field leaves state.upstream unset.
        if (!branch.upstreamRef.isEmpty()) branch.state.upstream = shortRefName(branch.upstreamRef);
        readTrack(branch.state, fields.at(3));
        listing.branches.append(branch);
    }
    return listing;
}

QList<GitBranchState> GitRefListing::branchStates() const {
    QList<GitBranchState> states;
    states.reserve(branches.size());
    for (const Branch &branch : branches)
        states.append(branch.state);
    return states;
}

QStringList GitRefListing::unprovenTips() const {
    QStringList tips;
    for (const Branch &branch : branches) {
        // A live upstream on a remote: what is not there yet counts as ahead of it, not here.
        const bool tracked = branch.upstreamRef.startsWith(remotesPrefix) && !branch.state.upstreamGone;
        // Each tip is listed once. Two untracked branches at commit X, with no remote-tracking ref
        // at X, yield just [X].
        if (tracked || remoteTips.contains(branch.tip) || tips.contains(branch.tip)) continue;
        tips.append(branch.tip);
    }
    return tips;
}

QStringList GitRefListing::upstreamRemotes() const {
    QStringList remotes;
    // "." marks an upstream that is a local branch, so it names no remote.
    for (const Branch &branch : branches)
        if (!branch.upstreamRemote.isEmpty() && branch.upstreamRemote != QLatin1String(".") &&
            !remotes.contains(branch.upstreamRemote))
            remotes.append(branch.upstreamRemote);
    return remotes;
}
