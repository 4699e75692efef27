#pragma once

#include "Platform/WindowServer.h"

#include <memory>

// The window server of a wlroots compositor (sway, Hyprland, labwc, river, wayfire …) through its
// foreign-toplevel manager, on a Wayland connection of its own. The protocol tells titles, app ids
// and states but neither processes nor geometry: owners go by app id, sizes stay unknown. Windows
// are numbered in the order they appear; front-most first means most recently activated first.
// Every call reads what the compositor has sent, within a time limit. Safe from any thread.
class WlrToplevelServer : public WindowServer {
  public:
    // Connects to $WAYLAND_DISPLAY; without it, or without the manager, every list is empty.
    WlrToplevelServer();
    ~WlrToplevelServer() override;

    // Whether the compositor offers the toplevel manager.
    bool canListWindows() override;
    // Every toplevel that is not minimised: the protocol tells no workspaces, and windows on other
    // outputs are on screen there.
    std::optional<QList<ServerWindow>> onScreenWindows() override;
    // Every toplevel, minimised or not, named by its app id.
    QList<RunningWindowOwner> runningWindowOwners() override;
    // Asks the compositor to activate (and unminimise) the toplevel.
    bool activateWindow(quint32 windowId) override;
    std::optional<quint32> activeWindow() override;
    bool switchesOffMainThread() const override { return true; }
    QString backendName() const override { return QStringLiteral("wlroots"); }
    bool usesAccessibility() const override { return false; }

  private:
    struct Private;
    std::unique_ptr<Private> d;
};
