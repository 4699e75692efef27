#pragma once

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
    // Git could not tell the state; sent as "gitUnknown": true only then, so known points keep
    // exactly the eight keys.
    bool gitUnknown = false;

    bool operator==(const MapPOIPayload &) const = default;

    static MapPOIPayload fromProject(const GitProject &project);
    QJsonObject toJson() const;
};
