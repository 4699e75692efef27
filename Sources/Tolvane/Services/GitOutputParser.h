#pragma once

#include "GitCommit.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

// Reading git's plain-text answers into values; no git is run here, so it is safe on any thread.
namespace GitOutputParser {
// The numbers of a `## branch...upstream [ahead 2, behind 1]` status header.
std::pair<qint64, qint64> parseAheadBehindCounts(const QString &header);
// "ahead 2, behind 1", or nothing when both are zero.
std::optional<QString> formatAheadBehind(qint64 ahead, qint64 behind);
// The lines of `log --pretty=format:%H%x09%ct%x09%an%x09%s`; malformed lines are skipped, long
// authors and subjects cut (OutsideText).
QList<GitCommit> parseCommits(const QString &text, const QString &projectName, const QString &projectPath);
// Whether a `status --porcelain=v1 -b` answer lists anything after its header line.
bool statusShowsChanges(const QString &output);
} // namespace GitOutputParser
