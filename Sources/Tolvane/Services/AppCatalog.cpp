/*
 * Keeps the installed applications and their running flags in step with the workspace. reload
 * walks installed entries and running applications on a single-threaded pool and replaces the
 * list; the timer's syncRunningFlags reads only running applications on the same pool and flips
 * flags in place. Results are applied in BackgroundRunner callbacks, which emit each change signal
 * only on a real difference. launch looks up a running instance on a second pool, so it never
 * waits behind a walk or poll.
 */
#include "AppCatalog.h"

#include "OutsideText.h"
#include "Platform/Workspace.h"

#include <QCollator>

AppCatalog::AppCatalog(Workspace &workspace, QObject *parent) : QObject(parent), m_workspace(workspace) {
    // One thread per pool: successive walks and polls run one after another, never at once.
    m_worker.setMaxThreadCount(1);
    m_launchWorker.setMaxThreadCount(1);
    m_pollTimer.setInterval(pollIntervalMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &AppCatalog::syncRunningFlags);
}

AppCatalog::~AppCatalog() = default;

void AppCatalog::setSearchText(const QString &text) {
    if (m_searchText == text) return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
}

void AppCatalog::setSegment(HalvexSegment segment) {
    if (m_segment == segment) return;
    m_segment = segment;
    Q_EMIT segmentChanged();
}

void AppCatalog::setLoading(bool loading) {
    if (m_isLoading == loading) return;
    m_isLoading = loading;
    Q_EMIT isLoadingChanged();
}

QList<CatalogApp> AppCatalog::filteredApps() const {
    // Trimmed and lowercased once: "  Fire " is matched as "fire"; an empty query keeps every app
    // the segment allows.
    const QString query = m_searchText.trimmed().toLower();
    QList<CatalogApp> result;
    for (const CatalogApp &app : m_apps) {
        if (m_segment == HalvexSegment::running && !app.isRunning) continue;
        if (query.isEmpty() || app.matchesQuery(query)) result.append(app);
    }
    return result;
}

int AppCatalog::runningCount() const {
    return int(
        std::count_if(m_apps.begin(), m_apps.end(), [](const CatalogApp &app) { return app.isRunning; }));
}

void AppCatalog::start() {
    // Stopping first restarts the interval, so the first poll comes a full 4 s after this reload
    // is queued.
    m_pollTimer.stop();
    reload();
    m_pollTimer.start();
}

void AppCatalog::stop() {
    m_pollTimer.stop();
}

void AppCatalog::resumePolling() {
    syncRunningFlags();
    m_pollTimer.start();
}

void AppCatalog::reload() {
    setLoading(true);
    Workspace *workspace = &m_workspace;
    // A newer reload drops this one's result.
    m_background.runLatest(
        [workspace] {
            const QList<DesktopEntry> entries = workspace->installedApplications();
            // Only the workspace pointer goes to the worker; the catalog's members are touched
            // only in the callback below.
            return buildApps(entries, runningPaths(workspace->runningApplications()));
        },
        [this](const QList<CatalogApp> &apps) {
            if (m_apps != apps) {
                m_apps = apps;
                Q_EMIT appsChanged();
            }
            // Loading ends only when a result is applied, so a dropped, older reload leaves the
            // flag for the newer one to clear.
            setLoading(false);
            Q_EMIT reloadFinished();
        });
}

void AppCatalog::syncRunningFlags() {
    // Timer ticks while a poll is still running are dropped, not queued; the flag clears only in
    // the result callback.
    if (m_pollInFlight) return;
    m_pollInFlight = true;
    Workspace *workspace = &m_workspace;
    m_background.run([workspace] { return runningPaths(workspace->runningApplications()); },
                     [this](const QSet<QString> &running) {
                         m_pollInFlight = false;
                         applyRunningPaths(running);
                     });
}

void AppCatalog::applyRunningPaths(const QSet<QString> &running) {
    // Only flags change here, and the list is announced once, only when one did.
    bool changed = false;
    for (CatalogApp &app : m_apps) {
        // app.id is the desktop-file path, the same key runningPaths collects.
        const bool isRunning = running.contains(app.id);
        if (app.isRunning != isRunning) {
            app.isRunning = isRunning;
            changed = true;
        }
    }
    if (changed) Q_EMIT appsChanged();
}

void AppCatalog::launch(const CatalogApp &app) {
    // A running application comes forward through its front-most window; one without a window is
    // started. Its windows are looked up off the main thread, on a worker beside the catalog's.
    Workspace *workspace = &m_workspace;
    const QString path = app.id;
    m_launchBackground.run(
        [workspace, path] {
            for (const RunningApplication &running : workspace->runningApplications())
                if (running.entry && running.entry->path == path) return std::optional(running);
            return std::optional<RunningApplication>();
        },
        [this, file = app.url.toLocalFile()](const std::optional<RunningApplication> &running) {
            // Launches both when nothing runs and when activation fails.
            if (!running || !m_workspace.activate(*running)) m_workspace.launchApplication(file);
        });
}

QSet<QString> AppCatalog::runningPaths(const QList<RunningApplication> &running) {
    QSet<QString> paths;
    for (const RunningApplication &application : running)
        if (application.entry) paths.insert(application.entry->path);
    return paths;
}

QList<CatalogApp> AppCatalog::buildApps(const QList<DesktopEntry> &entries,
                                        const QSet<QString> &runningPaths) {
    QList<CatalogApp> apps;
    QSet<QString> taken;
    for (const DesktopEntry &entry : entries) {
        // A path seen twice keeps its first entry.
        if (taken.contains(entry.path)) continue;
        taken.insert(entry.path);
        apps.append({entry.path, OutsideText::bounded(entry.name, OutsideText::nameLimit),
                     QUrl::fromLocalFile(entry.path), entry.identifier(), runningPaths.contains(entry.path),
                     entry.iconName});
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so among equal names walk order stays: "alpha" comes before "Zed" ignoring case, and
    // two entries named "Editor" keep their input order.
    std::stable_sort(apps.begin(), apps.end(), [&collator](const CatalogApp &left, const CatalogApp &right) {
        return collator.compare(left.name, right.name) < 0;
    });
    return apps;
}
