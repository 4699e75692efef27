#include "GitProjectCatalog.h"

#include "ReferenceDate.h"

#include <QRegularExpression>

std::pair<qint64, qint64> GitProjectCatalog::parseAheadBehindCounts(const QString &header) {
    static const QRegularExpression pattern(QStringLiteral("(ahead|behind)\\s+(\\d+)"));
    qint64 ahead = 0;
    qint64 behind = 0;
    for (auto match = pattern.globalMatch(header); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        bool fits = false;
        qint64 number = found.captured(2).toLongLong(&fits);
        if (!fits) number = 0;
        (found.captured(1) == QLatin1String("ahead") ? ahead : behind) = number;
    }
    return {ahead, behind};
}

std::optional<QString> GitProjectCatalog::formatAheadBehind(qint64 ahead, qint64 behind) {
    QStringList pieces;
    if (ahead >= 1) pieces << QStringLiteral("ahead %1").arg(ahead);
    if (behind >= 1) pieces << QStringLiteral("behind %1").arg(behind);
    if (pieces.isEmpty()) return std::nullopt;
    return pieces.join(QStringLiteral(", "));
}

QList<GitCommit> GitProjectCatalog::parseCommits(const QString &text, const QString &projectName,
                                                 const QString &projectPath) {
    QList<GitCommit> commits;
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // At most three splits, so a subject with tabs stays whole.
        const qsizetype first = line.indexOf(QLatin1Char('\t'));
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char('\t'), first + 1);
        const qsizetype third = second < 0 ? -1 : line.indexOf(QLatin1Char('\t'), second + 1);
        if (third < 0) continue;
        const QString fullHash = line.left(first);
        bool isNumber = false;
        double seconds = line.mid(first + 1, second - first - 1).toDouble(&isNumber);
        if (!isNumber || !(seconds > 1'000'000'000.0)) continue;
        if (seconds > 10'000'000'000.0) seconds /= 1000.0;
        const QDateTime date = ReferenceDate::dateTimeFromUnixSeconds(seconds);
        if (!date.isValid()) continue;
        commits.append(GitCommit{fullHash + projectPath, fullHash.left(7), date,
                                 line.mid(second + 1, third - second - 1), line.mid(third + 1), projectName,
                                 projectPath});
    }
    return commits;
}

namespace {
// An unborn branch has no log: git answers "log" with exit 128 there, which is no failure.
bool isUnbornHeader(const QString &header) {
    return header.startsWith(QLatin1String("## No commits yet on ")) ||
           header.startsWith(QLatin1String("## Initial commit on "));
}
} // namespace

GitResult GitProjectCatalog::readStatus(const QString &root, const GitRunner &runner) {
    // Only the header and whether any entry follows it: a million changed files are not read.
    return runner.runFirstLines(
        root, {QStringLiteral("status"), QStringLiteral("--porcelain=v1"), QStringLiteral("-b")}, 1);
}

bool GitProjectCatalog::statusShowsChanges(const QString &output) {
    const qsizetype feed = output.indexOf(QLatin1Char('\n'));
    return feed >= 0 && feed + 1 < output.size();
}

GitFacts GitProjectCatalog::readGitFacts(const QString &root, const QString &name, const QString &path,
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
        const QString url = GitProject::withoutUserInfo(remote.output.trimmed());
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
        facts.isDirty = statusShowsChanges(status.output);
        QString branch = header;
        branch.remove(QStringLiteral("## "));
        facts.branch = branch.section(QStringLiteral("..."), 0, 0);
        std::tie(facts.aheadCount, facts.behindCount) = parseAheadBehindCounts(header);
        facts.aheadBehind = formatAheadBehind(facts.aheadCount, facts.behindCount);
        if (isUnbornHeader(header)) return facts;
    } else if (failed(status)) {
        return facts;
    }

    const GitResult log = runner.run(root, {QStringLiteral("log"), QStringLiteral("-5"),
                                            QStringLiteral("--pretty=format:%H%x09%ct%x09%an%x09%s")});
    if (log.ok())
        facts.recentCommits = parseCommits(log.output.trimmed(), name, path);
    else
        failed(log);
    return facts;
}
