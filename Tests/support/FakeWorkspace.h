#pragma once

#include "Platform/Workspace.h"

#include <QMutex>
#include <QStringList>

// A workspace that records what it was asked to do. The test sets the installed and running
// applications and which ids can be launched. Thread-safe.
class FakeWorkspace : public Workspace {
  public:
    void setInstalled(const QList<DesktopEntry> &entries);
    void setRunning(const QList<RunningApplication> &running);
    void setLaunchableIds(const QStringList &ids);
    // Whether openUrl() reports, right away, that a handler took the URL (default: yes).
    void setAcceptsUrls(bool accepts);
    // Whether revealInFileManager() reports, right away, that the item was shown (default: yes).
    void setRevealSucceeds(bool succeeds);

    QStringList openedUrls() const;
    QStringList revealedPaths() const;
    QList<qint64> activatedPids() const;
    QStringList launchRequests() const;
    QList<QPair<QString, QString>> openedPaths() const;
    // Calls of installedApplications, runningApplications and applicationFile on the main thread.
    int mainThreadLookups() const;

    bool openUrl(const QString &url, Outcome done = {}) override;
    void revealInFileManager(const QString &path, Outcome done = {}) override;
    QList<DesktopEntry> installedApplications() override;
    QList<RunningApplication> runningApplications() override;
    // The path of the installed entry with that id.
    QString applicationFile(const QString &id) override;
    bool activate(const RunningApplication &application) override;
    bool launchApplication(const QString &idOrPath) override;
    bool openPathWithApplication(const QString &path, const QString &appName) override;

  private:
    mutable QMutex m_mutex;
    QList<DesktopEntry> m_installed;
    QList<RunningApplication> m_running;
    QStringList m_launchableIds;
    bool m_acceptsUrls = true;
    bool m_revealSucceeds = true;
    QStringList m_openedUrls;
    QStringList m_revealedPaths;
    QList<qint64> m_activatedPids;
    QStringList m_launchRequests;
    QList<QPair<QString, QString>> m_openedPaths;
    int m_mainThreadLookups = 0;
    void noteLookup();
};
