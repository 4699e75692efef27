#include "POIListFilter.h"

#include "GitProject.h"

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
    return {};
}

std::optional<POIListFilter> fromRawValue(const QString &raw) {
    for (POIListFilter filter : allCases)
        if (rawValue(filter) == raw) return filter;
    return std::nullopt;
}

bool passes(POIListFilter filter, const GitProject &project) {
    switch (filter) {
    case POIListFilter::all:
        return true;
    case POIListFilter::pending:
        return project.isPending();
    case POIListFilter::core:
        return project.rootShortLabel() == QStringLiteral("核心");
    case POIListFilter::lab:
        return project.rootShortLabel() == QStringLiteral("LAB");
    case POIListFilter::persistent:
        return project.rootShortLabel() == QStringLiteral("永存");
    }
    return false;
}
} // namespace POIListFilters
