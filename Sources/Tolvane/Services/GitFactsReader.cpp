#include "GitFactsReader.h"

#include "GitOutputParser.h"
#include "GitProject.h"
#include "OutsideText.h"

GitResult GitFactsReader::readStatus(const QString &root, const GitRunner &runner) {
    // Only the header and whether any entry follows it: a million changed files are not read.
    return runner.runFirstLines(
        root, {QStringLiteral("status"), QStringLiteral("--porcelain=v1"), QStringLiteral("-b")}, 1);
}

GitFacts GitFactsReader::readGitFacts(const QString &root, const QString &name, const QString &path,
                                      const GitRunner &runner) {
    GitFacts facts;
    // The first failure names the unknown state; after a time-out the rest is not tried, so one
    // hung repository costs one time limit, not three.
    auto failed = [&](const GitResult &result) {
        if (!facts.failure) facts.failure = result.reason();
        return result.status == GitResult::Status::timedOut || result.status == GitResult::Status::cancelled;
    };

    const GitResult remote =
        runner.run(root, {QStringLiteral("remote"), QStringLiteral("get-url"), QStringLiteral("origin")});
    if (remote.ok()) {
        const QString url = OutsideText::bounded(GitProject::withoutSecrets(remote.output.trimmed()),
                                                 OutsideText::addressLimit);
        if (!url.isEmpty()) facts.remoteURL = url;
    } else if (!(remote.status == GitResult::Status::failed && remote.exitCode == 2) && failed(remote)) {
        return facts; // exit 2 is git's "no such remote"
    }

    const GitResult status = readStatus(root, runner);
    QString header;
    if (status.ok()) {
        const qsizetype feed = status.output.indexOf(QLatin1Char('\n'));
        const QString first = feed < 0 ? status.output : status.output.left(feed);
        if (first.startsWith(QLatin1String("## "))) header = first;
        facts.isDirty = GitOutputParser::statusShowsChanges(status.output);
        QString branch = header;
        branch.remove(QStringLiteral("## "));
        facts.branch =
            OutsideText::bounded(branch.section(QStringLiteral("..."), 0, 0), OutsideText::nameLimit);
        std::tie(facts.aheadCount, facts.behindCount) = GitOutputParser::parseAheadBehindCounts(header);
        facts.aheadBehind = GitOutputParser::formatAheadBehind(facts.aheadCount, facts.behindCount);
        if (GitOutputParser::isUnbornHeader(header)) return facts;
    } else if (failed(status)) {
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
