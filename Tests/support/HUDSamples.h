#pragma once

#include "Services/GitProject.h"

#include <optional>

namespace HUDSamples {
// A commit of project `name` (under ~/至关重要), `minutesAgo` old; its id is unique per index.
GitCommit commit(const QString &name, int index, int minutesAgo = 30);
// A project under ~/至关重要 with `commits` recent commits (newest first), a working copy and
// the given remote (absent: no remote at all).
GitProject project(const QString &name, int commits = 1,
                   const std::optional<QString> &remote = QStringLiteral("git@github.com:lin/atlas.git"));
QList<GitProject> projects(int count);
} // namespace HUDSamples
