#pragma once

#include <QList>
#include <QString>
#include <optional>

class AttentionSilences;
struct GitProject;

// The project-list filter of the map page, in its display order.
enum class POIListFilter { all, pending, core, lab, persistent };

namespace POIListFilters {
inline const QList<POIListFilter> allCases = {POIListFilter::all, POIListFilter::pending, POIListFilter::core,
                                              POIListFilter::lab, POIListFilter::persistent};
QString rawValue(POIListFilter filter);
std::optional<POIListFilter> fromRawValue(const QString &raw);
// `pending` passes the projects that need attention (ProjectAttention), silenced reasons aside.
bool passes(POIListFilter filter, const GitProject &project, const AttentionSilences &silences);
} // namespace POIListFilters
