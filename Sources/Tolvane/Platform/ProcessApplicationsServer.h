#pragma once

#include "Platform/InstalledApplicationMatcher.h"
#include "Platform/WindowServer.h"

// For a session whose compositor shows other programs' windows to nobody (GNOME's Mutter on
// Wayland): no windows, but the running applications, found as this user's processes whose
// program an installed application's Exec runs (one process per application, the oldest).
// Nothing can be activated. Safe from any thread.
class ProcessApplicationsServer : public WindowServer {
  public:
    bool canListWindows() override { return false; }
    std::optional<QList<ServerWindow>> onScreenWindows() override { return std::nullopt; }
    // The matched processes (this program's own left out), newest first; each stands in as its own
    // window, numbered by pid.
    QList<RunningWindowOwner> runningWindowOwners() override;
    bool activateWindow(quint32) override { return false; }
    std::optional<quint32> activeWindow() override { return std::nullopt; }
    // Listing the processes reads /proc.
    bool switchesOffMainThread() const override { return true; }
    QString backendName() const override { return QStringLiteral("GNOME: 仅应用"); }
    bool usesAccessibility() const override { return false; }

  private:
    InstalledApplicationMatcher installed;
};
