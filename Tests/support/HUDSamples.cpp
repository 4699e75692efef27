/*
 * Sample git commits and projects for heads-up display tests, all placed under one fixed folder in
 * the home directory with a fixed author, subject pattern, place label and main branch.
 */
#include "HUDSamples.h"

#include <QDir>

namespace {
QString projectPath(const QString &name) {
    return QDir::homePath() + QStringLiteral("/至关重要/") + name;
}
} // namespace

GitCommit HUDSamples::commit(const QString &name, int index, int minutesAgo) {
    // The index is zero-padded to seven digits ahead of a fixed tail: index 3 gives
    // "0000003abcdef0123456789" and the short hash "0000003". The id also appends the project
    // path, so equal indexes in two projects still differ.
    const QString hash = QStringLiteral("%1abcdef0123456789").arg(index, 7, 10, QLatin1Char('0'));
    return GitCommit{hash + projectPath(name),
                     hash.left(7),
                     QDateTime::currentDateTime().addSecs(-60 * minutesAgo),
                     QStringLiteral("林晓"),
                     QStringLiteral("提交 %1：整理目录与脚本").arg(index),
                     name,
                     projectPath(name)};
}

GitProject HUDSamples::project(const QString &name, int commits, const std::optional<QString> &remote) {
    GitProject p;
    p.path = projectPath(name);
    p.id = p.path;
    p.name = name;
    p.gitRootPath = p.path;
    p.remoteURL = remote;
    p.branch = QStringLiteral("main");
    p.placeLabel = QStringLiteral("杭州");
    // Commit i is 30 + 60·i minutes old (30, 90, 150, …), so the list runs newest first and
    // lastCommit is its first entry; with zero commits lastCommit stays unset.
    for (int i = 0; i < commits; ++i)
        p.recentCommits.append(commit(name, i, 30 + 60 * i));
    if (!p.recentCommits.isEmpty()) p.lastCommit = p.recentCommits.first();
    return p;
}

QList<GitProject> HUDSamples::projects(int count) {
    QList<GitProject> list;
    for (int i = 0; i < count; ++i)
        list.append(project(QStringLiteral("project-%1").arg(i, 2, 10, QLatin1Char('0'))));
    return list;
}
