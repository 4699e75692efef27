#pragma once

#include "GeoSeed.h"
#include "GitProject.h"

#include <QHash>
#include <QList>
#include <QString>

// One automatic-placement city.
struct GeoCity {
    QString name;
    double latitude;
    double longitude;
};

// Where a project is drawn on the map.
struct GeoPlacement {
    QString label;
    double lat;
    double lon;
    bool operator==(const GeoPlacement &) const = default;
};

// The user's placements from "project-geo.json", by full path and by the path below the home.
using GeoOverrides = QHash<QString, GeoSeed>;

// Where each project sits on the map: the user's placement, a seed for a known folder, or a city
// of the pool chosen by a stable hash of the path.
namespace ProjectPlacement {
const QList<GeoSeed> &seedGeo();
const QList<GeoCity> &cityPool();

GeoPlacement resolve(const QString &path, const GeoOverrides &overrides, const QList<GeoSeed> &seeds,
                     const QList<GeoCity> &cities);
GeoOverrides loadOverrides();
void saveOverrides(const QList<GeoSeed> &seeds);
// Pins the projects' placements: re-reads the file and adds an entry for every project it does
// not place yet. Entries already there stay, those of projects missing right now included; a
// file that does not parse is set aside as "project-geo.json.bad-<time>", never overwritten.
// Blocks on the disk: the catalog runs it on its writer thread.
void persistResolvedGeo(const QList<GitProject> &projects);
} // namespace ProjectPlacement
