/*
 * Maps each map-page list filter to its stored text and back, and tests a project against a
 * filter. The pending filter defers to the project attention rule. The three root filters compare
 * the project's short root label with fixed text.
 */
#include "POIListFilter.h"

#include "EnumRawValue.h"
#include "GitProject.h"
#include "ProjectAttention.h"

namespace POIListFilters {
QString rawValue(POIListFilter filter) {
    switch (filter) {
    case POIListFilter::all:
        return QStringLiteral("all");
    case POIListFilter::pending:
        return QStringLiteral("pending");
    case POIListFilter::core:
        return QStringLiteral("core");
    case POIListFilter::lab:
        return QStringLiteral("lab");
    case POIListFilter::persistent:
        return QStringLiteral("persistent");
    }
    // Reached only for a value outside the listed cases.
    return {};
}

std::optional<POIListFilter> fromRawValue(const QString &raw) {
    return enumFromRawValue(allCases, rawValue, raw);
}

bool passes(POIListFilter filter, const GitProject &project, const AttentionSilences &silences) {
    switch (filter) {
    case POIListFilter::all:
        return true;
    case POIListFilter::pending:
        return ProjectAttention::needsAttention(project, silences);
    case POIListFilter::core:
        return project.rootShortLabel() == QStringLiteral("核心");
    case POIListFilter::lab:
        return project.rootShortLabel() == QStringLiteral("LAB");
    case POIListFilter::persistent:
        return project.rootShortLabel() == QStringLiteral("永存");
    }
    // A value outside the listed cases passes no project.
    return false;
}
} // namespace POIListFilters
