#pragma once

#include "AttentionSilences.h"
#include "GitProject.h"

#include <QJsonObject>
#include <QString>

// One point of the map page, as the page receives it (JSON keys equal the field names).
struct MapPOIPayload {
    QString id;
    QString name;
    QString place;
    double lng = 0;
    double lat = 0;
    bool isDirty = false;
    qint64 aheadCount = 0;
    qint64 behindCount = 0;
    // Git could not tell the state; sent as "gitUnknown": true only then.
    bool gitUnknown = false;
    // The point's look by the attention rule: its state ("clean", "elsewhere", "noGit", …) with
    // the state's colour, the ring's colour when the checked-out branch has commits to push or to
    // pull (sent only then), and whether the project needs attention.
    QString state;
    QString color;
    QString ring;
    bool attention = false;

    bool operator==(const MapPOIPayload &) const = default;

    static MapPOIPayload fromProject(const GitProject &project, const AttentionSilences &silences = {});
    QJsonObject toJson() const;
};
