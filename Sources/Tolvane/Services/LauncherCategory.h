/*
 * Declares the launcher page's category filter and its helpers for stored text, titles and which
 * actions each category shows.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>

struct LauncherAction;

// The category filter of the launcher page, in its display order.
enum class LauncherCategory { all, combo, external, window, sop };

namespace LauncherCategories {
// Kept in enum order; it sets the display order and is what fromRawValue searches.
inline const QList<LauncherCategory> allCases = {LauncherCategory::all, LauncherCategory::combo,
                                                 LauncherCategory::external, LauncherCategory::window,
                                                 LauncherCategory::sop};
QString rawValue(LauncherCategory category);
std::optional<LauncherCategory> fromRawValue(const QString &raw);
QString title(LauncherCategory category);
bool contains(LauncherCategory category, const LauncherAction &action);
} // namespace LauncherCategories
