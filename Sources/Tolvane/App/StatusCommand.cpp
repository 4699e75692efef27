/*
 * Carries out `tolvane status`. It picks the roots, either those given or those stored, and loads
 * the silences. It runs discovery, an optional fetch and a scan on a QtConcurrent worker. It
 * prints the report from the main thread once the future finishes. Exit status is 2 for rejected
 * roots, 1 when stdout cannot be flushed, and StatusReport::exitStatus otherwise.
 */
#include "StatusCommand.h"

#include "App/RootsOption.h"
#include "Services/AttentionSilences.h"
#include "Services/GitFetch.h"
#include "Services/ProjectDiscovery.h"
#include "Services/ProjectPlacement.h"
#include "Services/ProjectRoots.h"
#include "Services/ProjectScanner.h"
#include "Services/StatusReport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdio>
#include <unistd.h>

namespace {
constexpr int scanConcurrency = 8;

// qEnvironmentVariableIsEmpty is true both when NO_COLOR is unset and when it is set to an empty
// value.
bool colourWanted() {
    // https://no-color.org, and a terminal that understands escapes.
    return ::isatty(STDOUT_FILENO) == 1 && qEnvironmentVariableIsEmpty("NO_COLOR") &&
           qEnvironmentVariable("TERM") != QLatin1String("dumb");
}

void print(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    // Raw UTF-8 bytes; no newline is added.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// Blocks on git: run off the main thread.
QList<GitProject> readProjects(const QStringList &roots, bool fetch) {
    const QStringList paths = ProjectDiscovery::discoverRepos(roots);
    // Failures are matched to scanned projects by project id; projects without one keep their
    // fetchFailure as the scanner set it.
    const QHash<QString, QString> failures =
        fetch ? GitFetch::fetchProjects(paths, GitRunner()) : QHash<QString, QString>();
    // No placement file is read: the places are not shown, and reading may set a bad file aside.
    QList<GitProject> projects = ProjectScanner::scanProjectsConcurrently(
        paths, {}, {}, ProjectPlacement::cityPool(), scanConcurrency);
    for (GitProject &project : projects)
        if (const auto failure = failures.constFind(project.id); failure != failures.cend())
            project.fetchFailure = *failure;
    return projects;
}
} // namespace

int runStatusCommand(QCoreApplication &app, const QCommandLineParser &options) {
    const bool all = options.isSet(QStringLiteral("all"));
    const bool fetch = options.isSet(QStringLiteral("fetch"));
    const std::optional<QStringList> given = RootsOption::given(options);
    // Returns before any event loop runs.
    if (given && !RootsOption::checkGiven(*given, QStringLiteral("status"))) return 2;
    const QStringList roots = given.value_or(ProjectRoots::stored());
    const AttentionSilences silences = AttentionSilences::load();
    QFutureWatcher<QList<GitProject>> watcher;
    // The lambda captures locals by reference; they stay alive because app.exec() below does not
    // return before app.exit.
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &app, [&] {
        const QList<GitProject> projects = watcher.result();
        const bool colour = colourWanted();
        QString text = StatusReport::format(projects, silences, all, colour, QDir::homePath());
        // The summary line is appended only in colour mode.
        if (colour) text += StatusReport::summary(projects, silences) + QLatin1Char('\n');
        print(text);
        // A write error found by the flush overrides the report's status with 1.
        const bool written = std::fflush(stdout) == 0;
        app.exit(written ? StatusReport::exitStatus(projects, silences) : 1);
    });
    // roots and fetch are captured by value, so the worker touches nothing on this stack.
    watcher.setFuture(QtConcurrent::run([roots, fetch] { return readProjects(roots, fetch); }));
    return app.exec();
}
