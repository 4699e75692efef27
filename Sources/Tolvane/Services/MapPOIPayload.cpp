#include "MapPOIPayload.h"

MapPOIPayload MapPOIPayload::fromProject(const GitProject &project) {
    return MapPOIPayload{project.id,         project.name,        project.placeLabel,
                         project.longitude,  project.latitude,    project.isDirty,
                         project.aheadCount, project.behindCount, project.isGitStateUnknown()};
}

QJsonObject MapPOIPayload::toJson() const {
    QJsonObject object{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("place"), place},
                       {QStringLiteral("lng"), lng},
                       {QStringLiteral("lat"), lat},
                       {QStringLiteral("isDirty"), isDirty},
                       {QStringLiteral("aheadCount"), aheadCount},
                       {QStringLiteral("behindCount"), behindCount}};
    if (gitUnknown) object.insert(QStringLiteral("gitUnknown"), true);
    return object;
}
