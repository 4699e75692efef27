#include "GitOperation.h"

#include "EnumRawValue.h"

#include <QFile>
#include <QFileInfo>

namespace {
// A state file is one short line; anything longer is not one git wrote.
constexpr qint64 stateFileLimit = 4096;

std::optional<QString> rebasedBranch(const QString &stateDir) {
    QFile file(stateDir + QStringLiteral("/head-name"));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QString name = QString::fromUtf8(file.read(stateFileLimit)).trimmed();
    if (!name.startsWith(QLatin1String("refs/heads/"))) return std::nullopt;
    name = name.mid(11);
    if (name.isEmpty()) return std::nullopt;
    return name;
}

// A cherry-pick or revert of several commits keeps its plan in sequencer/ after the *_HEAD file
// of a resolved step is gone; the plan's first word says which.
GitOperation sequencerOperation(const QString &gitDir) {
    QFile todo(gitDir + QStringLiteral("/sequencer/todo"));
    if (!todo.open(QIODevice::ReadOnly)) return GitOperation::none;
    const QByteArray first = todo.read(stateFileLimit).trimmed();
    if (first.startsWith("revert") || first.startsWith("r ")) return GitOperation::revert;
    if (first.isEmpty()) return GitOperation::none;
    return GitOperation::cherryPick;
}
} // namespace

namespace GitOperations {
QString rawValue(GitOperation operation) {
    switch (operation) {
    case GitOperation::none:
        return QStringLiteral("none");
    case GitOperation::merge:
        return QStringLiteral("merge");
    case GitOperation::rebase:
        return QStringLiteral("rebase");
    case GitOperation::applyMailbox:
        return QStringLiteral("applyMailbox");
    case GitOperation::cherryPick:
        return QStringLiteral("cherryPick");
    case GitOperation::revert:
        return QStringLiteral("revert");
    case GitOperation::bisect:
        return QStringLiteral("bisect");
    }
    return {};
}

std::optional<GitOperation> fromRawValue(const QString &raw) {
    return enumFromRawValue(allCases, rawValue, raw);
}

InProgress read(const QString &gitDir) {
    auto exists = [&](const char *name) {
        return QFileInfo::exists(gitDir + QLatin1Char('/') + QLatin1String(name));
    };
    // In git's own order of precedence (wt-status.c): a rebase that stopped on a conflicting
    // pick also leaves CHERRY_PICK_HEAD-like files behind.
    if (exists("rebase-merge"))
        return {GitOperation::rebase, rebasedBranch(gitDir + QStringLiteral("/rebase-merge"))};
    if (exists("rebase-apply")) {
        if (exists("rebase-apply/applying")) return {GitOperation::applyMailbox, std::nullopt};
        return {GitOperation::rebase, rebasedBranch(gitDir + QStringLiteral("/rebase-apply"))};
    }
    if (exists("MERGE_HEAD")) return {GitOperation::merge, std::nullopt};
    if (exists("CHERRY_PICK_HEAD")) return {GitOperation::cherryPick, std::nullopt};
    if (exists("REVERT_HEAD")) return {GitOperation::revert, std::nullopt};
    if (const GitOperation planned = sequencerOperation(gitDir); planned != GitOperation::none)
        return {planned, std::nullopt};
    if (exists("BISECT_LOG")) return {GitOperation::bisect, std::nullopt};
    return {};
}
} // namespace GitOperations
