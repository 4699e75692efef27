#pragma once

#include "Platform/WindowServer.h"

#include <memory>

// The window server of an X11 desktop with an EWMH window manager. Also serves the application
// catalog as its RunningWindowsProvider. Without an X11 display every list is empty (or absent)
// and nothing can be activated. Listing is safe from any thread.
class X11WindowServer : public WindowServer {
  public:
    X11WindowServer();
    ~X11WindowServer() override;

    bool canListWindows() override;
    std::optional<QList<ServerWindow>> onScreenWindows() override;
    // Every managed ordinary window (normal or dialog, any desktop, minimised or not) that names its
    // process, front-most first.
    QList<RunningWindowOwner> runningWindowOwners() override;
    // Main thread only: on Qt's connection the time stamp is Qt's own.
    bool activateWindow(quint32 windowId) override;
    std::optional<quint32> activeWindow() override;
    // Main thread only, like activateWindow: a few round trips, asked while a switch settles.
    ActivationFacts activationFacts(quint32 requested) override;
    bool switchesOffMainThread() const override { return false; }
    QString backendName() const override { return QStringLiteral("X11"); }
    bool usesAccessibility() const override { return true; }

  private:
    struct Private;
    std::unique_ptr<Private> d;
};
