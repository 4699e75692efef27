#pragma once

#include "Platform/WindowServer.h"

#include <QMutex>
#include <QWaitCondition>

// A window server whose windows the test sets; records activations and makes the requested window
// the active one, unless told to refuse like a window manager that keeps the focus where it is.
// Thread-safe like the real one. Switches run on the main thread as on X11 unless told to run off
// it as on Wayland, where each of their calls may also be told to take its time like a busy
// compositor.
class FakeWindowServer : public WindowServer {
  public:
    void setWindows(std::optional<QList<ServerWindow>> windows);
    QList<quint32> activated() const;
    int scanCount() const;
    void setRefusesActivation(bool refuses);
    // The next scan reads the windows at once but returns only when released.
    void holdNextScan();
    void releaseHeldScan();
    void setSwitchesOffMainThread(bool offMainThread);
    // Every call a switch makes (the owners, the activation, the active window) first waits this long.
    void setSwitchCallDelay(int ms);
    // How many of those calls ran on the main thread.
    int switchCallsOnMainThread() const;

    bool canListWindows() override;
    QString backendName() const override { return QStringLiteral("X11"); }
    bool usesAccessibility() const override { return accessibilityUsed; }
    bool switchesOffMainThread() const override;
    // Like a Wayland backend: the accessibility grant adds nothing.
    void setUsesAccessibility(bool used) { accessibilityUsed = used; }
    std::optional<QList<ServerWindow>> onScreenWindows() override;
    // Every listed window with a pid and layer 0, like the X11 server's ordinary windows.
    QList<RunningWindowOwner> runningWindowOwners() override;
    bool activateWindow(quint32 windowId) override;
    std::optional<quint32> activeWindow() override;

  private:
    void answerSwitchCall();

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
    bool offMainThread = false;
    int switchCallDelayMs = 0;
    int switchMainThreadCalls = 0;
};

// A plain ordinary window for tables.
ServerWindow serverWindow(quint32 number, qint32 pid, const QString &owner,
                          const std::optional<QString> &title, QRectF bounds = QRectF(0, 0, 800, 600));
