#pragma once

#include <QList>
#include <QString>
#include <optional>

// The segment filter of the applications grid; only `running` filters.
enum class HalvexSegment { overview, apps, running };

namespace HalvexSegments {
inline const QList<HalvexSegment> allCases = {HalvexSegment::overview, HalvexSegment::apps,
                                              HalvexSegment::running};
QString rawValue(HalvexSegment segment);
std::optional<HalvexSegment> fromRawValue(const QString &raw);
QString title(HalvexSegment segment);
} // namespace HalvexSegments
