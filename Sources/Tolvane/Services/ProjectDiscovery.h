#pragma once

#include "GitRunner.h"

#include <QString>
#include <QStringList>
#include <optional>

// Finding the project folders under the scan roots and the working copy serving each; safe on any
// thread (it walks the disk and may run git, so not on the main one).
namespace ProjectDiscovery {
// The three folders of the home whose subfolders are the projects.
QStringList scanRoots();
// The visible subfolders of the roots, once each, in code-point order; a name that is not valid
// UTF-8 is listed too, its undecodable bytes shown as U+FFFD.
QStringList discoverRepos(const QStringList &roots);
// Whether the folder's name did not decode, so no file call can reach it by this path.
bool isUnreadableName(const QString &path);
// The folder itself when it is a working copy, else the one nested one or two levels down (the
// one with the newest commit when there are several), else nothing.
std::optional<QString> resolveGitRoot(const QString &path, const GitRunner &runner = GitRunner());
} // namespace ProjectDiscovery
