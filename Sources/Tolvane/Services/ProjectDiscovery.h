#pragma once

#include <QString>
#include <QStringList>

// Finding the project folders under the scan roots and the working copies in each; safe on any
// thread (it walks the disk, so not on the main one).
namespace ProjectDiscovery {
// The visible subfolders of the roots, once each, in code-point order; a name that is not valid
// UTF-8 is listed too, its undecodable bytes shown as U+FFFD.
QStringList discoverRepos(const QStringList &roots);
// Whether the folder's name did not decode, so no file call can reach it by this path.
bool isUnreadableName(const QString &path);
// The working copies of a project folder: the folder itself when it is one, else every working
// copy one or two levels down (dependency, build and cache folders skipped), in listing order.
QStringList findGitRoots(const QString &path);
} // namespace ProjectDiscovery
