/*
 * Turns git's text output into values: ahead and behind counts from a status header and back into
 * text, commits from tab-separated log lines, and whether a status answer lists any entry.
 * Malformed input gives zeros, nothing or skipped lines, never an error.
 */
#include "GitOutputParser.h"

#include "OutsideText.h"
#include "ReferenceDate.h"

#include <QRegularExpression>

std::pair<qint64, qint64> GitOutputParser::parseAheadBehindCounts(const QString &header) {
    static const QRegularExpression pattern(QStringLiteral("(ahead|behind)\\s+(\\d+)"));
    qint64 ahead = 0;
    qint64 behind = 0;
    // "[ahead 2, behind 1]" gives {2, 1}. A repeated word keeps its last number, and a number too
    // large for qint64 counts as 0.
    for (auto match = pattern.globalMatch(header); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        bool fits = false;
        qint64 number = found.captured(2).toLongLong(&fits);
        if (!fits) number = 0;
        (found.captured(1) == QLatin1String("ahead") ? ahead : behind) = number;
    }
    return {ahead, behind};
}

std::optional<QString> GitOutputParser::formatAheadBehind(qint64 ahead, qint64 behind) {
    QStringList pieces;
    // (0, 3) gives "behind 3"; negative counts are left out like zero.
    if (ahead >= 1) pieces << QStringLiteral("ahead %1").arg(ahead);
    if (behind >= 1) pieces << QStringLiteral("behind %1").arg(behind);
    if (pieces.isEmpty()) return std::nullopt;
    return pieces.join(QStringLiteral(", "));
}

QList<GitCommit> GitOutputParser::parseCommits(const QString &text, const QString &projectName,
                                               const QString &projectPath) {
    QList<GitCommit> commits;
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // At most three splits, so a subject with tabs stays whole.
        const qsizetype first = line.indexOf(QLatin1Char('\t'));
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char('\t'), first + 1);
        const qsizetype third = second < 0 ? -1 : line.indexOf(QLatin1Char('\t'), second + 1);
        // Lines with fewer than three tabs are skipped.
        if (third < 0) continue;
        const QString fullHash = line.left(first);
        bool isNumber = false;
        double seconds = line.mid(first + 1, second - first - 1).toDouble(&isNumber);
        // Written as a negated comparison, so NaN is rejected along with times at or before
        // 1,000,000,000.
        if (!isNumber || !(seconds > 1'000'000'000.0)) continue;
        // Values above 10,000,000,000 are taken as milliseconds: 1,700,000,000,000 becomes
        // 1,700,000,000.
        if (seconds > 10'000'000'000.0) seconds /= 1000.0;
        const QDateTime date = ReferenceDate::dateTimeFromUnixSeconds(seconds);
        if (!date.isValid()) continue;
        // The id is the full hash plus the project path, which GitCommit::fullHash strips again.
        commits.append(GitCommit{
            fullHash + projectPath, fullHash.left(7), date,
            OutsideText::bounded(line.mid(second + 1, third - second - 1), OutsideText::nameLimit),
            OutsideText::bounded(line.mid(third + 1), OutsideText::lineLimit), projectName, projectPath});
    }
    return commits;
}

bool GitOutputParser::statusShowsChanges(const QString &output) {
    const qsizetype feed = output.indexOf(QLatin1Char('\n'));
    // "## main\n" ends at its line feed, so it gives false. "## main\n M a" has text after the
    // feed, so it gives true.
    return feed >= 0 && feed + 1 < output.size();
}
