#pragma once

#include "AttentionSilences.h"
#include "GitProject.h"

#include <QList>
#include <QString>

// The text of `tolvane status`: one line per project that needs attention, its path below the
// home and its reasons in words, the reasons about one branch or one of several repositories on
// indented lines under it. With `all`, finished projects and silenced reasons too (marked).
// `colour` adds the state table's terminal colours.
namespace StatusReport {
QString format(const QList<GitProject> &projects, const AttentionSilences &silences, bool all, bool colour,
               const QString &home);
// One line for a terminal: how many projects need attention.
QString summary(const QList<GitProject> &projects, const AttentionSilences &silences);
// 1 when some project needs attention, else 0.
int exitStatus(const QList<GitProject> &projects, const AttentionSilences &silences);
} // namespace StatusReport
