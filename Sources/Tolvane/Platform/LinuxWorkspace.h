#pragma once

#include "Workspace.h"

#include <QMutex>
#include <memory>

class ProcessLauncher;
class RunningApplicationMatcher;
class RunningWindowsProvider;

// The workspace of a Linux desktop: xdg-open for URLs, the FileManager1 D-Bus service for
// revealing, GIO for desktop entries and launching, the X11 window server for running windows.
class LinuxWorkspace : public Workspace {
  public:
    // `windows` may be null (no X11): then nothing is running. Both must outlive the workspace; the
    // launcher must also outlive a reveal's pending D-Bus reply (it lives as long as the program).
    LinuxWorkspace(RunningWindowsProvider *windows, ProcessLauncher &processes);
    ~LinuxWorkspace() override;

    bool openUrl(const QString &url) override;
    void revealInFileManager(const QString &path) override;
    QList<DesktopEntry> installedApplications() override;
    QList<RunningApplication> runningApplications() override;
    QString applicationFile(const QString &id) override;
    bool activate(const RunningApplication &application) override;
    bool launchApplication(const QString &idOrPath) override;
    bool openPathWithApplication(const QString &path, const QString &appName) override;

  private:
    // The entries of the last walk (walking once when there was none yet), with their matcher.
    std::shared_ptr<const RunningApplicationMatcher> matcher();
    QList<DesktopEntry> knownApplications();
    bool openInTerminal(const QString &folder);
    static bool openUrlWith(ProcessLauncher &processes, const QString &url);

    RunningWindowsProvider *m_windows;
    ProcessLauncher &m_processes;
    QMutex m_mutex;
    QList<DesktopEntry> m_entries;
    std::shared_ptr<const RunningApplicationMatcher> m_matcher;
};
