/*
 * Builds each map point from a project and the user's silences, and writes it as the JSON object
 * the map page reads.
 */
#include "MapPOIPayload.h"

#include "AttentionWords.h"
#include "ProjectAttention.h"

MapPOIPayload MapPOIPayload::fromProject(const GitProject &project, const AttentionSilences &silences) {
    // State, ring and the attention flag are each asked of the attention rule with the same
    // silences.
    const PointState state = ProjectAttention::pointState(project, silences);
    const SyncRing ring = ProjectAttention::syncRing(project, silences);
    // The fields follow the struct's order; an even ring leaves ring empty, which toJson reads as
    // no ring.
    return MapPOIPayload{project.id,
                         project.name,
                         project.placeLabel,
                         project.longitude,
                         project.latitude,
                         project.isDirty,
                         project.aheadCount,
                         project.behindCount,
                         project.isGitStateUnknown(),
                         ProjectAttention::rawValue(state),
                         AttentionWords::of(state).colour,
                         ring == SyncRing::even ? QString() : AttentionWords::of(ring).colour,
                         ProjectAttention::needsAttention(project, silences)};
}

QJsonObject MapPOIPayload::toJson() const {
    // Ahead and behind counts become JSON numbers, and the position goes out as lng and lat.
    QJsonObject object{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("place"), place},
                       {QStringLiteral("lng"), lng},
                       {QStringLiteral("lat"), lat},
                       {QStringLiteral("isDirty"), isDirty},
                       {QStringLiteral("aheadCount"), aheadCount},
                       {QStringLiteral("behindCount"), behindCount},
                       {QStringLiteral("state"), state},
                       {QStringLiteral("color"), color},
                       {QStringLiteral("attention"), attention}};
    // Optional keys appear only when set, so the page finds no gitUnknown or ring key on an
    // ordinary point.
    if (gitUnknown) object.insert(QStringLiteral("gitUnknown"), true);
    if (!ring.isEmpty()) object.insert(QStringLiteral("ring"), ring);
    return object;
}
