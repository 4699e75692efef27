/*
 * Converts a map place for a project folder to and from JSON, and hashes it over the same four
 * fields that the defaulted equality compares.
 */
#include "GeoSeed.h"

#include "JsonFields.h"

#include <QHash>

QJsonObject GeoSeed::toJson() const {
    return {{"path", path}, {"placeLabel", placeLabel}, {"latitude", latitude}, {"longitude", longitude}};
}

std::optional<GeoSeed> GeoSeed::fromJson(const QJsonObject &object) {
    const auto path = JsonFields::string(object, QLatin1StringView("path"));
    const auto placeLabel = JsonFields::string(object, QLatin1StringView("placeLabel"));
    const auto latitude = JsonFields::number(object, QLatin1StringView("latitude"));
    const auto longitude = JsonFields::number(object, QLatin1StringView("longitude"));
    // All four fields are required. If any read fails, the whole seed is rejected; no coordinate
    // is defaulted to zero.
    if (!path || !placeLabel || !latitude || !longitude) return std::nullopt;
    return GeoSeed{*path, *placeLabel, *latitude, *longitude};
}

size_t qHash(const GeoSeed &seed, size_t hashSeed) {
    return qHashMulti(hashSeed, seed.path, seed.placeLabel, seed.latitude, seed.longitude);
}
