#pragma once

#include "GitBranchState.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// What one `for-each-ref` over refs/heads and refs/remotes says: every local branch with its
// upstream, and which commits the remote-tracking branches point at.
struct GitRefListing {
    struct Branch {
        GitBranchState state;
        QString tip;            // the commit the branch points at
        QString upstreamRef;    // "refs/remotes/origin/x", or empty
        QString upstreamRemote; // the remote the upstream comes from ("origin"; "." for a local one)
    };

    QList<Branch> branches;
    QSet<QString> remoteTips;
    bool hasRemoteRefs = false;

    // The format the parser reads: refname, object, upstream, track and remote, tab-separated.
    static const QString &format();
    static GitRefListing parse(const QString &output);

    QList<GitBranchState> branchStates() const;
    // Tips of the branches without a live upstream on a remote that point at no remote-tracking
    // branch: only counting can tell whether their commits exist anywhere else. (A branch with
    // one has its unpushed commits counted as ahead of it.)
    QStringList unprovenTips() const;
    // The remotes the branches' upstreams come from, once each, in branch order.
    QStringList upstreamRemotes() const;
};
