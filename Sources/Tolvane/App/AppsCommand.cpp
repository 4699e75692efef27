/*
 * Runs one catalog reload inside the event loop and prints the catalog when reloadFinished
 * arrives. The loop then exits with the flush status as the exit code.
 */
#include "AppsCommand.h"

#include "App/DesktopPlatform.h"
#include "Services/AppCatalog.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

int runAppsCommand(QCoreApplication &app) {
    DesktopPlatform platform;
    AppCatalog catalog(platform.workspace());
    // Connected before reload() so that an early finish is still caught.
    QObject::connect(&catalog, &AppCatalog::reloadFinished, &app, [&] {
        QJsonArray apps;
        for (const CatalogApp &entry : catalog.apps())
            apps.append(entry.toJson());
        const QByteArray json =
            QJsonDocument(QJsonObject{{QStringLiteral("apps"), apps}}).toJson(QJsonDocument::Compact);
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        std::fputc('\n', stdout);
        app.exit(std::fflush(stdout) == 0 ? 0 : 1);
    });
    catalog.reload();
    return app.exec();
}
