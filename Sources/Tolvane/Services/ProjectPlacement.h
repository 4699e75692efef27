#pragma once

#include "GeoSeed.h"
#include "GitProject.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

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

// "project-geo.json" as read: its good entries in file order, and what was wrong with the others.
struct GeoOverridesFile {
    QList<GeoSeed> seeds;
    // One line per entry skipped: "project-geo.json 第 N 项无效：<why>，已忽略".
    QStringList problems;
    // The file is not a JSON array at all: there are no entries to keep.
    bool unreadable = false;
};

// Where each project sits on the map: the user's placement, a seed for a known folder, or a city
// of the pool chosen by a stable hash of the path.
namespace ProjectPlacement {
const QList<GeoSeed> &seedGeo();
const QList<GeoCity> &cityPool();

GeoPlacement resolve(const QString &path, const GeoOverrides &overrides, const QList<GeoSeed> &seeds,
                     const QList<GeoCity> &cities);
// Reads the file entry by entry: a bad entry (not an object, a missing or mistyped key, a latitude
// outside ±90 or a longitude outside ±180) is skipped and named; the good ones stay in force.
GeoOverridesFile parseOverridesFile(const QByteArray &bytes);
// The file's good entries; nothing when it is missing or unreadable.
GeoOverridesFile readOverridesFile();
// The good entries by full path and by the path below the home; a later entry for a path wins.
GeoOverrides overridesFrom(const GeoOverridesFile &file);
GeoOverrides loadOverrides();
void saveOverrides(const QList<GeoSeed> &seeds);
// Pins the projects' placements: re-reads the file and adds an entry for every project it does
// not place yet. Entries already there stay, those of projects missing right now included. A file
// holding an entry the program does not understand is left exactly as it is (the user is told by
// the scan); one that is no JSON array at all is set aside as "project-geo.json.bad-<time>".
// Blocks on the disk: the catalog runs it on its writer thread.
void persistResolvedGeo(const QList<GitProject> &projects);
} // namespace ProjectPlacement
