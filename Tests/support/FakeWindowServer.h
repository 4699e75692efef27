#pragma once

#include "Platform/WindowServer.h"

#include <QMutex>

// A window server whose windows the test sets; records activations. Thread-safe like the real one.
class FakeWindowServer : public WindowServer {
  public:
    void setWindows(std::optional<QList<ServerWindow>> windows);
    QList<quint32> activated() const;
    int scanCount() const;

    bool canListWindows() override;
    std::optional<QList<ServerWindow>> onScreenWindows() override;
    // Every listed window with a pid and layer 0, like the X11 server's ordinary windows.
    QList<RunningWindowOwner> runningWindowOwners() override;
    bool activateWindow(quint32 windowId) override;

  private:
    mutable QMutex mutex;
    std::optional<QList<ServerWindow>> windows = QList<ServerWindow>();
    QList<quint32> activations;
    int scans = 0;
};

// A plain ordinary window for tables.
ServerWindow serverWindow(quint32 number, qint32 pid, const QString &owner,
                          const std::optional<QString> &title, QRectF bounds = QRectF(0, 0, 800, 600));
