#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// A place on the map for one project folder (path relative to home, or absolute).
struct GeoSeed {
    QString path;
    QString placeLabel;
    double latitude = 0;
    double longitude = 0;

    bool operator==(const GeoSeed &) const = default;

    QJsonObject toJson() const;
    static std::optional<GeoSeed> fromJson(const QJsonObject &object);
};

size_t qHash(const GeoSeed &seed, size_t hashSeed = 0);
