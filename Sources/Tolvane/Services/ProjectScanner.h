#pragma once

#include "GitProject.h"
#include "GitRunner.h"
#include "ProjectPlacement.h"

#include <QList>
#include <QString>
#include <QStringList>

// Building project records from folders: the placement, the working copy and its Git facts. Blocks
// on git and the disk; safe on any thread.
namespace ProjectScanner {
GitProject scanOneProject(const QString &path, const GeoOverrides &overrides, const QList<GeoSeed> &seeds,
                          const QList<GeoCity> &cities, const GitRunner &runner = GitRunner());
// Scans with `concurrency` projects in flight; the newest last commit first.
QList<GitProject> scanProjectsConcurrently(const QStringList &paths, const GeoOverrides &overrides,
                                           const QList<GeoSeed> &seeds, const QList<GeoCity> &cities,
                                           int concurrency, const GitRunner &runner = GitRunner());
} // namespace ProjectScanner
