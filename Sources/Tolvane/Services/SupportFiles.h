#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The program's application-support folder ($XDG_DATA_HOME/Tolvane) and its small JSON files.
namespace SupportFiles {
inline constexpr auto catalogCacheName = "project-catalog-cache.json";
inline constexpr auto geoOverridesName = "project-geo.json";

// Creates the folder when missing (a failure is ignored) and returns its path.
QString supportDir();
// The whole file, or nothing when it is missing or unreadable.
std::optional<QByteArray> read(const QString &fileName);
// Replaces the file atomically; on failure the old file stays. Returns whether it was written.
bool writeAtomically(const QString &fileName, const QByteArray &bytes);
// Renames the file at `path` that did not parse to "<name>.bad-<yyyyMMdd-HHmmss>" beside it, so
// its bytes survive the next write, and logs it. Returns the new path, or nothing when it could
// not move (then it must not be written either).
std::optional<QString> setAside(const QString &path);
} // namespace SupportFiles
