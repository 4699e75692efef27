/*
 * Maps each HalvexSegment to a stable raw string and to its displayed title, and maps a raw string
 * back through enumFromRawValue over allCases.
 */
#include "HalvexSegment.h"

#include "EnumRawValue.h"

namespace HalvexSegments {
QString rawValue(HalvexSegment segment) {
    switch (segment) {
    case HalvexSegment::overview:
        return QStringLiteral("overview");
    case HalvexSegment::apps:
        return QStringLiteral("apps");
    case HalvexSegment::running:
        return QStringLiteral("running");
    }
    // Reached only for a value outside the enum's three cases, which then gets an empty string.
    return {};
}

// Because rawValue itself is passed in, renaming a raw string changes which stored strings this
// accepts.
std::optional<HalvexSegment> fromRawValue(const QString &raw) {
    return enumFromRawValue(allCases, rawValue, raw);
}

QString title(HalvexSegment segment) {
    switch (segment) {
    case HalvexSegment::overview:
        return QStringLiteral("作战地图");
    case HalvexSegment::apps:
        return QStringLiteral("全部应用");
    case HalvexSegment::running:
        return QStringLiteral("运行中");
    }
    return {};
}
} // namespace HalvexSegments
