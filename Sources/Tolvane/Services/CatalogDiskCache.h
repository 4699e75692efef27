/*
 * Holds the on-disk project catalog cache, with its format version, save time and projects, which
 * encode and decode turn into JSON and back.
 */
#pragma once

#include "GitProject.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <optional>

// The envelope of "project-catalog-cache.json".
struct CatalogDiskCache {
    static constexpr int currentVersion = 2;

    int version = currentVersion;
    QDateTime savedAt;
    QList<GitProject> projects;

    bool operator==(const CatalogDiskCache &) const = default;

    QByteArray encode() const;
    static std::optional<CatalogDiskCache> decode(const QByteArray &json);
};
