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
        if (!fits)
            number = 0;
        (found.captured(1) == QLatin1String("ahead") ? ahead : behind) = number;
    }
    return {ahead, behind};
}

std::optional<QString> GitProjectCatalog::formatAheadBehind(qint64 ahead, qint64 behind) {
    QStringList pieces;
    if (ahead >= 1)
        pieces << QStringLiteral("ahead %1").arg(ahead);
    if (behind >= 1)
        pieces << QStringLiteral("behind %1").arg(behind);
    if (pieces.isEmpty())
        return std::nullopt;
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
        if (third < 0)
            continue;
        const QString fullHash = line.left(first);
        bool isNumber = false;
        double seconds = line.mid(first + 1, second - first - 1).toDouble(&isNumber);
        if (!isNumber || !(seconds > 1'000'000'000.0))
            continue;
        if (seconds > 10'000'000'000.0)
            seconds /= 1000.0;
        commits.append(GitCommit{fullHash + projectPath, fullHash.left(7),
                                 ReferenceDate::dateTimeFromUnixSeconds(seconds),
                                 line.mid(second + 1, third - second - 1), line.mid(third + 1), projectName,
                                 projectPath});
    }
    return commits;
}

GitFacts GitProjectCatalog::readGitFacts(const QString &root, const QString &name, const QString &path) {
    GitFacts facts;
    const QString remote = git(root, {QStringLiteral("remote"), QStringLiteral("get-url"), QStringLiteral("origin")});
    if (!remote.isEmpty())
        facts.remoteURL = remote;

    const QString status = git(root, {QStringLiteral("status"), QStringLiteral("--porcelain=v1"), QStringLiteral("-b")});
    QString header;
    bool headerFound = false;
    for (const QString &line : status.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("## "))) {
            if (!headerFound)
                header = line;
            headerFound = true;
        } else if (!line.isEmpty()) {
            facts.isDirty = true;
        }
    }
    QString branch = header;
    branch.remove(QStringLiteral("## "));
    facts.branch = branch.section(QStringLiteral("..."), 0, 0);
    std::tie(facts.aheadCount, facts.behindCount) = parseAheadBehindCounts(header);
    facts.aheadBehind = formatAheadBehind(facts.aheadCount, facts.behindCount);

    const QString log = git(root, {QStringLiteral("log"), QStringLiteral("-5"),
                                   QStringLiteral("--pretty=format:%H%x09%ct%x09%an%x09%s")});
    facts.recentCommits = parseCommits(log, name, path);
    return facts;
}
