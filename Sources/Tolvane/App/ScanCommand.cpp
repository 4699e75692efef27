/*
 * Scans the projects on the event loop and prints them with the activity feed once the catalog
 * finishes reloading. With --fetch, the upstream fetch runs on a worker thread first, and its
 * per-project failures are handed to the catalog before the reload starts.
 */
#include "ScanCommand.h"

#include "App/RootsOption.h"
#include "Services/GitFetch.h"
#include "Services/GitProjectCatalog.h"
#include "Services/ProjectDiscovery.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdio>

int runScanCommand(QCoreApplication &app, const QCommandLineParser &options) {
    GitProjectCatalog catalog;
    if (const std::optional<QStringList> roots = RootsOption::given(options)) {
        // A given root that is not a folder ends the command with status 1 before any scan starts.
        if (!RootsOption::checkGiven(*roots, QStringLiteral("scan"))) return 1;
        catalog.setRoots(*roots);
        catalog.setWritesCache(false);
    }
    // Connected before any reload starts so the finish cannot be missed; it ends the event loop
    // with the flush status.
    QObject::connect(&catalog, &GitProjectCatalog::reloadFinished, &app, [&] {
        QJsonArray projects;
        for (const GitProject &project : catalog.projects())
            projects.append(project.toJson());
        QJsonArray feed;
        for (const GitCommit &commit : catalog.activityFeed())
            feed.append(commit.toJson());
        const QByteArray json = QJsonDocument(QJsonObject{{"projects", projects}, {"activityFeed", feed}})
                                    .toJson(QJsonDocument::Compact);
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        std::fputc('\n', stdout);
        app.exit(std::fflush(stdout) == 0 ? 0 : 1);
    });
    QFutureWatcher<QHash<QString, QString>> fetch;
    if (options.isSet(QStringLiteral("fetch"))) {
        QObject::connect(&fetch, &QFutureWatcherBase::finished, &app, [&] {
            catalog.adoptFetchFailures(fetch.result());
            catalog.reload(true);
        });
        // The lambda captures a copy of the roots, so the worker thread never touches the catalog
        // itself.
        fetch.setFuture(QtConcurrent::run([roots = catalog.roots()] {
            return GitFetch::fetchProjects(ProjectDiscovery::discoverRepos(roots), GitRunner());
        }));
    } else {
        catalog.reload(true);
    }
    return app.exec();
}
