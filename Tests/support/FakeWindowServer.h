#pragma once

#include "Platform/WindowServer.h"

#include <QMutex>
#include <QWaitCondition>

// A window server whose windows the test sets; records activations and makes the requested window
// the active one, unless told to refuse like a window manager that keeps the focus where it is.
// Thread-safe like the real one.
class FakeWindowServer : public WindowServer {
  public:
    void setWindows(std::optional<QList<ServerWindow>> windows);
    QList<quint32> activated() const;
    int scanCount() const;
    void setRefusesActivation(bool refuses);
    // The next scan reads the windows at once but returns only when released.
    void holdNextScan();
    void releaseHeldScan();

    bool canListWindows() override;
    QString backendName() const override { return QStringLiteral("X11"); }
    bool usesAccessibility() const override { return accessibilityUsed; }
    // Like a Wayland backend: the accessibility grant adds nothing.
    void setUsesAccessibility(bool used) { accessibilityUsed = used; }
    std::optional<QList<ServerWindow>> onScreenWindows() override;
    // Every listed window with a pid and layer 0, like the X11 server's ordinary windows.
    QList<RunningWindowOwner> runningWindowOwners() override;
    bool activateWindow(quint32 windowId) override;
    std::optional<quint32> activeWindow() override;

  private:
    mutable QMutex mutex;
    std::optional<QList<ServerWindow>> windows = QList<ServerWindow>();
    QList<quint32> activations;
    int scans = 0;
    bool refuses = false;
    bool accessibilityUsed = true;
    bool holdNext = false;
    bool holding = false;
    QWaitCondition released;
    std::optional<quint32> active;
};

// A plain ordinary window for tables.
ServerWindow serverWindow(quint32 number, qint32 pid, const QString &owner,
                          const std::optional<QString> &title, QRectF bounds = QRectF(0, 0, 800, 600));
