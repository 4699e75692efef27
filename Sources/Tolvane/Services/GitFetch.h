#pragma once

#include "GitRunner.h"

#include <QHash>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

// Fetching the upstream remotes of the projects' working copies, safely: never a prompt (no
// terminal, GIT_TERMINAL_PROMPT=0, an askpass that refuses, ssh in batch mode), never the user's
// editor or pager, each fetch cut at its time limit. The user's credential helpers and ssh agent
// still work. Blocks: worker threads only.
namespace GitFetch {
constexpr int concurrency = 4;
constexpr int defaultTimeLimitMs = 30000;

struct Target {
    QString id;               // the project
    QStringList repositories; // its working copies
};

// Fetches the remotes the branches of the working copy at `root` track (with --prune, so a deleted
// upstream shows as gone). Nothing when it worked or there was nothing to fetch, else why not.
std::optional<QString> fetchRepository(const QString &root, const GitRunner &runner);
// Every target, `concurrency` working copies at a time. The failures by project id: a project
// whose repositories all fetched (or had no upstream) is not in it.
QHash<QString, QString> fetchAll(const QList<Target> &targets, const GitRunner &runner);
// The same for project folders, their working copies found as a scan finds them.
QHash<QString, QString> fetchProjects(const QStringList &projectPaths, const GitRunner &runner);

// The environment of a fetch: the runner's, plus what keeps every prompt away.
QProcessEnvironment environment(const std::optional<QString> &configuredSshCommand);

int timeLimitMs();
void setTimeLimitForTesting(int milliseconds);
} // namespace GitFetch
