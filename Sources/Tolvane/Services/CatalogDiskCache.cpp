/*
 * Turns the catalog cache envelope into compact JSON and back. Decoding is all or nothing, so one
 * malformed project entry rejects the whole file instead of giving a partial list.
 */
#include "CatalogDiskCache.h"

#include "JsonFields.h"
#include "ReferenceDate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <limits>

QByteArray CatalogDiskCache::encode() const {
    QJsonArray list;
    for (const GitProject &project : projects)
        list.append(project.toJson());
    const QJsonObject object{
        {"version", version}, {"savedAt", ReferenceDate::secondsFromDateTime(savedAt)}, {"projects", list}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<CatalogDiskCache> CatalogDiskCache::decode(const QByteArray &json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();

    CatalogDiskCache cache;
    // Files from before versioning carry no key and count as version 1.
    cache.version = 1;
    if (object.contains(QLatin1String("version"))) {
        const auto version = JsonFields::integer(object, QLatin1StringView("version"));
        if (!version) return std::nullopt;
        // An integer outside int's range is clamped instead of rejected, e.g. 5000000000 becomes
        // 2147483647.
        cache.version = int(
            std::clamp<qint64>(*version, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    const auto savedAt = JsonFields::number(object, QLatin1StringView("savedAt"));
    const QJsonValue list = object.value(QLatin1String("projects"));
    // savedAt and projects are both required: a savedAt that cannot be read as a number, or a
    // projects value that is not an array, fails the decode.
    if (!savedAt || !list.isArray()) return std::nullopt;
    cache.savedAt = ReferenceDate::dateTimeFromSeconds(*savedAt);
    if (!cache.savedAt.isValid()) return std::nullopt;
    for (const QJsonValue &entry : list.toArray()) {
        // An entry that is not an object counts as a failed project, so it also fails the whole
        // decode.
        const auto project = entry.isObject() ? GitProject::fromJson(entry.toObject()) : std::nullopt;
        if (!project) return std::nullopt;
        cache.projects.append(*project);
    }
    return cache;
}
