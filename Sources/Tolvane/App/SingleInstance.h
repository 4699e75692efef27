#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// Keeps one running program per user settings profile. The first process listens on a local
// socket in the user's runtime folder; a later start finds it there, asks it to come forward and
// ends. A stale socket left by a crash is replaced. `tolvane summon` uses the same socket to ask
// for the window switcher instead. A later start that was given an activation token
// ($XDG_ACTIVATION_TOKEN, from the launcher or key binding that started it) hands it along: on
// Wayland the running program may take the focus only with such a token.
class SingleInstance : public QObject {
    Q_OBJECT
  public:
    enum class Role { primary, secondary };
    // What a later start asks of the running program.
    enum class Request { activate, summon };

    explicit SingleInstance(const QString &socketPath, QObject *parent = nullptr);
    ~SingleInstance() override;
    // The socket of this user and settings folder ($XDG_RUNTIME_DIR/tolvane-<hash>.socket).
    static QString defaultSocketPath();
    // Becomes the primary (listening) instance, or passes `request` to the running one and reports
    // secondary. When the socket cannot be created the program still runs, as primary.
    Role claim(Request request = Request::activate);

  Q_SIGNALS:
    // A later start asked the running program to show its window; `activationToken` is the one it
    // was given, or empty.
    void activationRequested(const QString &activationToken);
    // A later start (`tolvane summon`) asked for the window switcher, as Alt+Space does.
    void summonRequested(const QString &activationToken);

  private:
    void acceptConnections();
    void readRequests(QLocalSocket *client);

    QString m_socketPath;
    QLocalServer *m_server = nullptr;
};
