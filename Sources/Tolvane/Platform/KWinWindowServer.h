#pragma once

#include "Platform/WindowServer.h"

#include <memory>

// The window server of KDE Plasma's KWin through its window-management interface, on a Wayland
// connection of its own. KWin tells titles, app ids, states, processes, geometry, virtual desktops
// and the stacking order, and grants the interface only to programs whose desktop entry lists it under
// X-KDE-Wayland-Interfaces (Tolvane's installed entry does). Every call reads what the compositor
// has sent, within a time limit. Safe from any thread.
class KWinWindowServer : public WindowServer {
  public:
    // Connects to $WAYLAND_DISPLAY; without it, or without the grant, every list is empty.
    KWinWindowServer();
    ~KWinWindowServer() override;

    // Whether KWin granted the window-management interface.
    bool canListWindows() override;
    // Every window on the current virtual desktop (or on all) that is not minimised and shows in
    // task bars, top of the stack first.
    std::optional<QList<ServerWindow>> onScreenWindows() override;
    // Every window that shows in task bars, minimised or not, with its process and app id; without
    // the grant, the installed applications' running processes, as on GNOME.
    QList<RunningWindowOwner> runningWindowOwners() override;
    // Asks KWin to unminimise and activate the window.
    bool activateWindow(quint32 windowId) override;
    std::optional<quint32> activeWindow() override;
    bool switchesOffMainThread() const override { return true; }
    QString backendName() const override { return QStringLiteral("KWin"); }
    bool usesAccessibility() const override { return false; }

  private:
    struct Private;
    std::unique_ptr<Private> d;
};
