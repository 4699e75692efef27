#pragma once

#include "BackgroundRunner.h"
#include "CatalogApp.h"
#include "HalvexSegment.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <QTimer>

class Workspace;
struct DesktopEntry;
struct RunningApplication;

// The installed applications with their running flags: one full walk of the XDG application
// folders (`reload`), then a poll of the running flags every 4 s. Walks and polls run on a
// background thread; published state changes only on the main thread.
class AppCatalog : public QObject {
    Q_OBJECT
  public:
    static constexpr int pollIntervalMs = 4000;

    explicit AppCatalog(Workspace &workspace, QObject *parent = nullptr);
    ~AppCatalog() override;

    // Published state.
    const QList<CatalogApp> &apps() const { return m_apps; }
    bool isLoading() const { return m_isLoading; }
    const QString &searchText() const { return m_searchText; }
    HalvexSegment segment() const { return m_segment; }
    void setSearchText(const QString &text);
    void setSegment(HalvexSegment segment);

    // Derived state, recomputed on every read.
    QList<CatalogApp> filteredApps() const;
    int runningCount() const;
    bool isPolling() const { return m_pollTimer.isActive(); }

    // (Re)starts the loop: one reload now, then a poll every 4 s.
    void start();
    // Cancels the loop; a walk or poll under way still applies.
    void stop();
    // After stop(): polls at once and every 4 s again, without a new walk.
    void resumePolling();
    // Rebuilds the list from a full walk; a newer reload supersedes an older one.
    void reload();
    // Refreshes every running flag; skipped while the previous poll is still under way.
    void syncRunningFlags();
    // Brings the application's front-most window forward when it has one, else starts it; its
    // flag follows at the next poll.
    void launch(const CatalogApp &app);

    // The records of `entries`, sorted by name (localized, ignoring case, stable).
    static QList<CatalogApp> buildApps(const QList<DesktopEntry> &entries, const QSet<QString> &runningPaths);
    // The desktop-file paths of the running applications that have an entry.
    static QSet<QString> runningPaths(const QList<RunningApplication> &running);

  Q_SIGNALS:
    void appsChanged();
    void isLoadingChanged();
    void searchTextChanged();
    void segmentChanged();
    // The newest reload has been applied.
    void reloadFinished();

  private:
    void setLoading(bool loading);
    void applyRunningPaths(const QSet<QString> &running);

    Workspace &m_workspace;
    QList<CatalogApp> m_apps;
    bool m_isLoading = false;
    QString m_searchText;
    HalvexSegment m_segment = HalvexSegment::overview;
    QTimer m_pollTimer;
    bool m_pollInFlight = false;
    // One worker: walks and polls never overlap; launches look up windows on their own. Declared
    // last (their runners hold nothing to wait for), so they are destroyed first and wait for a
    // task under way while the workspace it uses still exists.
    QThreadPool m_launchWorker;
    QThreadPool m_worker;
    BackgroundRunner m_background{&m_worker, this};
    BackgroundRunner m_launchBackground{&m_launchWorker, this};
};
