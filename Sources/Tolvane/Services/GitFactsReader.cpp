#include "GitFactsReader.h"

#include "GitOutputParser.h"
#include "GitProject.h"
#include "GitRefListing.h"
#include "GitStatusSummary.h"
#include "GitWatchPlan.h"
#include "OutsideText.h"

GitResult GitFactsReader::readStatusHeader(const QString &root, const GitRunner &runner) {
    // Only the header and whether any entry follows it: a million changed files are not read.
    return runner.runFirstLines(
        root, {QStringLiteral("status"), QStringLiteral("--porcelain=v1"), QStringLiteral("-b")}, 1);
}

GitFacts GitFactsReader::readGitFacts(const QString &root, const QString &name, const QString &path,
                                      const GitRunner &runner) {
    GitFacts facts;
    GitRepositoryState &repository = facts.repository;
    repository.path = root;
    // The first failure names the unknown state; after a time-out the rest is not tried, so one
    // hung repository costs one time limit, not four.
    auto failed = [&](const GitResult &result) {
        if (!repository.gitFailure) repository.gitFailure = result.reason();
        return result.status == GitResult::Status::timedOut || result.status == GitResult::Status::cancelled;
    };

    const GitResult remote =
        runner.run(root, {QStringLiteral("remote"), QStringLiteral("get-url"), QStringLiteral("origin")});
    if (remote.ok()) {
        const QString url = OutsideText::bounded(GitProject::withoutSecrets(remote.output.trimmed()),
                                                 OutsideText::addressLimit);
        if (!url.isEmpty()) repository.remoteURL = url;
    } else if (!(remote.status == GitResult::Status::failed && remote.exitCode == 2) && failed(remote)) {
        return facts; // exit 2 is git's "no such remote"
    }

    // The header (branch, upstream, counts, stashes) comes first; the entries after it are only
    // counted, and at most GitRunner::maxOutputBytes of them are read.
    const GitResult status = runner.run(root, {QStringLiteral("status"), QStringLiteral("--porcelain=v2"),
                                               QStringLiteral("--branch"), QStringLiteral("--show-stash")});
    if (!status.ok()) {
        failed(status);
        return facts;
    }
    const GitStatusSummary summary = GitStatusSummary::parse(status.output, status.truncated);
    repository.branch = OutsideText::bounded(summary.branchSummary(), OutsideText::nameLimit);
    repository.isDirty = summary.isDirty();
    repository.aheadCount = summary.aheadCount;
    repository.behindCount = summary.behindCount;
    repository.stashCount = summary.stashCount;
    repository.stagedCount = summary.stagedCount;
    repository.unstagedCount = summary.unstagedCount;
    repository.untrackedCount = summary.untrackedCount;
    repository.conflictedCount = summary.conflictedCount;
    repository.countsTruncated = summary.countsTruncated;
    if (const auto folders = GitWatchPlan::metadataFolders(root)) {
        const GitOperations::InProgress operation = GitOperations::read(folders->gitDir);
        repository.operation = operation.operation;
        if (operation.branch)
            repository.operationBranch = OutsideText::bounded(*operation.branch, OutsideText::nameLimit);
    }
    // An unborn branch has no commits, no other branches worth a word and no log (git answers
    // "log" with exit 128 there, which is no failure).
    if (summary.unborn) return facts;
    repository.hasCommits = true;

    const GitResult refs = runner.run(root, {QStringLiteral("for-each-ref"),
                                             QStringLiteral("--format=") + GitRefListing::format(),
                                             QStringLiteral("refs/heads"), QStringLiteral("refs/remotes")});
    if (refs.ok()) {
        const GitRefListing listing = GitRefListing::parse(refs.output);
        repository.branches = listing.branchStates();
        for (GitBranchState &branch : repository.branches) {
            branch.name = OutsideText::bounded(branch.name, OutsideText::nameLimit);
            if (branch.upstream)
                branch.upstream = OutsideText::bounded(*branch.upstream, OutsideText::nameLimit);
        }
        repository.withoutRemote = !repository.remoteURL && !listing.hasRemoteRefs;
        const QStringList unproven = repository.withoutRemote ? QStringList() : listing.unprovenTips();
        if (!unproven.isEmpty()) {
            // Object names only: nothing from outside reaches git's command line here.
            const GitResult count = runner.run(
                root, QStringList{QStringLiteral("rev-list"), QStringLiteral("--count")} + unproven +
                          QStringList{QStringLiteral("--not"), QStringLiteral("--remotes")});
            if (count.ok())
                repository.localOnlyCount = std::max<qint64>(0, count.output.trimmed().toLongLong());
            else if (failed(count))
                return facts;
        }
    } else if (failed(refs)) {
        return facts;
    }

    const GitResult log = runner.run(root, {QStringLiteral("log"), QStringLiteral("-5"),
                                            QStringLiteral("--pretty=format:%H%x09%ct%x09%an%x09%s")});
    if (log.ok())
        facts.recentCommits = GitOutputParser::parseCommits(log.output.trimmed(), name, path);
    else
        failed(log);
    return facts;
}
