/*
 * Builds desktop entries and running-application records for tests, and lists catalog app names in
 * their given order.
 */
#pragma once

#include "Platform/DesktopEntry.h"
#include "Platform/RunningApplication.h"
#include "Services/CatalogApp.h"

#include <QStringList>

// Small application records for the catalog and grid tests.
namespace AppSamples {
// The id gains ".desktop" and the path sits under /usr/share/applications, so "term" becomes
// term.desktop at /usr/share/applications/term.desktop.
inline DesktopEntry entry(const QString &id, const QString &name) {
    DesktopEntry result;
    result.desktopId = id + QStringLiteral(".desktop");
    result.path = QStringLiteral("/usr/share/applications/") + result.desktopId;
    result.name = name;
    return result;
}

// Every record gets pid 100 and the single window id 1, with its name copied from the entry.
inline RunningApplication running(const DesktopEntry &entry) {
    RunningApplication application;
    application.pid = 100;
    application.windowIds = {1};
    application.name = entry.name;
    application.entry = entry;
    return application;
}

inline QStringList names(const QList<CatalogApp> &apps) {
    QStringList result;
    for (const CatalogApp &app : apps)
        result.append(app.name);
    return result;
}
} // namespace AppSamples
