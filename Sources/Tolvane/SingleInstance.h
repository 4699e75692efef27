#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// Keeps one running program per user settings profile. The first process listens on a local
// socket in the user's runtime folder; a later start finds it there, asks it to come forward and
// ends. A stale socket left by a crash is replaced.
class SingleInstance : public QObject {
    Q_OBJECT
  public:
    enum class Role { primary, secondary };

    explicit SingleInstance(const QString &socketPath, QObject *parent = nullptr);
    ~SingleInstance() override;
    // The socket of this user and settings folder ($XDG_RUNTIME_DIR/tolvane-<hash>.socket).
    static QString defaultSocketPath();
    // Becomes the primary (listening) instance, or tells the running one to come forward and
    // reports secondary. When the socket cannot be created the program still runs, as primary.
    Role claim();

  Q_SIGNALS:
    // A later start asked the running program to show its window.
    void activationRequested();

  private:
    void acceptConnections();

    QString m_socketPath;
    QLocalServer *m_server = nullptr;
};
