/*
 * Turns `git status --porcelain=v2` text into a GitStatusSummary in one pass over its lines.
 * Header lines starting "# " fill the branch, upstream, ahead/behind and stash fields, and each
 * record line adds one to a count chosen by its first character. When the output was cut, the
 * partial last line is dropped first, so the counts stay lower bounds. branchSummary then renders
 * head and unborn as one branch text.
 */
#include "GitStatusSummary.h"

#include <QStringView>

namespace {
// Unparseable or negative text counts as zero, so an empty or garbled field leaves the count at 0
// instead of failing the whole parse.
qint64 countAfter(QStringView text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value > 0 ? value : 0;
}

// Splits "key value" at the first space and ignores a line with none; a later header with the same
// key overwrites the earlier one.
void readHeader(GitStatusSummary &summary, QStringView line) {
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    if (space < 0) return;
    const QStringView key = line.left(space);
    const QStringView value = line.mid(space + 1);
    if (key == QLatin1String("branch.oid")) {
        summary.unborn = value == QLatin1String("(initial)");
    } else if (key == QLatin1String("branch.head")) {
        if (value == QLatin1String("(detached)"))
            summary.head.reset();
        else
            summary.head = value.toString();
    } else if (key == QLatin1String("branch.upstream")) {
        summary.upstream = value.toString();
        // git leaves out branch.ab when the upstream branch is gone.
        summary.upstreamGone = true;
    } else if (key == QLatin1String("branch.ab")) {
        // Clears the provisional flag set by branch.upstream, which works only because this header
        // is read after that one.
        summary.upstreamGone = false;
        const qsizetype minus = value.indexOf(QLatin1String(" -"));
        // Example: "+3 -2" has " -" at index 2, so ahead reads mid(1, 1) = "3" and behind reads
        // mid(4) = "2".
        if (value.startsWith(QLatin1Char('+')) && minus > 0) {
            summary.aheadCount = countAfter(value.mid(1, minus - 1));
            summary.behindCount = countAfter(value.mid(minus + 2));
        }
    } else if (key == QLatin1String("stash")) {
        summary.stashCount = countAfter(value);
    }
}

// "1 XY …" and "2 XY …": X is the index against HEAD, Y the working tree against the index.
void readChange(GitStatusSummary &summary, QStringView line) {
    // A record shorter than "1 XY" is skipped; "M." counts as staged only, ".M" as unstaged only,
    // and "MM" as both.
    if (line.size() < 4) return;
    if (line.at(2) != QLatin1Char('.')) ++summary.stagedCount;
    if (line.at(3) != QLatin1Char('.')) ++summary.unstagedCount;
}
} // namespace

// Head is checked before unborn, so an unborn flag without a head still gives "HEAD (no branch)".
QString GitStatusSummary::branchSummary() const {
    if (!head) return QStringLiteral("HEAD (no branch)");
    if (unborn) return QStringLiteral("No commits yet on ") + *head;
    return *head;
}

GitStatusSummary GitStatusSummary::parse(const QString &output, bool truncated) {
    GitStatusSummary summary;
    summary.countsTruncated = truncated;
    QStringView rest(output);
    if (truncated) {
        // The last line may stop halfway; it is not counted.
        const qsizetype lastFeed = rest.lastIndexOf(QLatin1Char('\n'));
        // A cut output with no line feed at all leaves nothing to parse.
        rest = rest.left(lastFeed < 0 ? 0 : lastFeed);
    }
    // Only the branch.head header counts as having seen HEAD; other headers do not.
    bool sawHead = false;
    for (const QStringView line : rest.tokenize(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("# "))) {
            sawHead = sawHead || line.startsWith(QLatin1String("# branch.head "));
            readHeader(summary, line.mid(2));
            continue;
        }
        // at(0) cannot fail because SkipEmptyParts never yields an empty line; unknown record
        // kinds, such as "!" for ignored files, are passed over.
        switch (line.at(0).unicode()) {
        case '1':
        case '2':
            readChange(summary, line);
            break;
        case 'u':
            ++summary.conflictedCount;
            break;
        case '?':
            ++summary.untrackedCount;
            break;
        default:
            break;
        }
    }
    // No header at all: nothing is known about HEAD; an empty branch, as from a failed call.
    if (!sawHead) summary.head = QString();
    return summary;
}
