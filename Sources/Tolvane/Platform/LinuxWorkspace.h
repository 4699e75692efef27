#pragma once

#include "Workspace.h"

#include <QMutex>
#include <memory>

class ProcessLauncher;
class RunningApplicationMatcher;
class RunningWindowsProvider;

// The workspace of a Linux desktop: xdg-open for URLs (its exit status tells whether a handler
// took the address), the FileManager1 D-Bus service for
// revealing, GIO for desktop entries and launching, the X11 window server for running windows.
class LinuxWorkspace : public Workspace {
  public:
    // `windows` may be null (no X11): then nothing is running. Both must outlive the workspace; the
    // launcher must also outlive a reveal's pending D-Bus reply (it lives as long as the program).
    LinuxWorkspace(RunningWindowsProvider *windows, ProcessLauncher &processes);
    ~LinuxWorkspace() override;

    // How long an opener may run before it counts as having handed over to a program it keeps.
    static constexpr int openerSettleMs = 1500;

    bool openUrl(const QString &url, Outcome done = {}) override;
    void revealInFileManager(const QString &path, Outcome done = {}) override;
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
    // Without a desktop entry of that name: the command of that name, lower-cased, on PATH.
    bool openWithCommand(const QString &target, const QString &appName);
    static bool openUrlWith(ProcessLauncher &processes, const QString &url, Outcome done);

    RunningWindowsProvider *m_windows;
    ProcessLauncher &m_processes;
    QMutex m_mutex;
    QList<DesktopEntry> m_entries;
    std::shared_ptr<const RunningApplicationMatcher> m_matcher;
};
