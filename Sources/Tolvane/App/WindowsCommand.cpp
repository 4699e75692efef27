/*
 * Carries out `tolvane windows`. It builds one catalog from the platform's window server and
 * accessibility. It waits for a single reload, writes the report to stdout and quits. Exit status
 * is the one exec returns after the queued quit.
 */
#include "WindowsCommand.h"

#include "App/DesktopPlatform.h"
#include "Services/WindowCatalog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

int runWindowsCommand(QCoreApplication &app) {
    const DesktopPlatform platform;
    WindowCatalog catalog(platform.windowServer(), platform.accessibility(),
                          QCoreApplication::applicationPid());
    // The dashboard's own window is not one to switch to, as its windows page says too.
    catalog.setOwnProgramName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    // reload returns a future; the continuation runs in app's context, on the main thread, after
    // the scan ends.
    catalog.reload(true).then(&app, [&catalog] {
        QJsonArray windows;
        for (const OpenWindowItem &item : catalog.windows())
            windows.append(item.toJson());
        const QJsonObject report{{QLatin1String("windows"), windows},
                                 {QLatin1String("isAccessibilityTrusted"), catalog.isAccessibilityTrusted()},
                                 {QLatin1String("isScreenCaptureTrusted"), catalog.isScreenCaptureTrusted()},
                                 {QLatin1String("canReadCGWindowNames"), catalog.canReadCGWindowNames()}};
        // Compact output keeps the report on one line, ended by the newline written next.
        const QByteArray json = QJsonDocument(report).toJson(QJsonDocument::Compact);
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        std::fputc('\n', stdout);
        // Queued: the scan may already be over before the event loop runs.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    });
    // Returns once the queued quit has been handled, after the JSON has been written.
    return app.exec();
}
