#pragma once

#include <QProcess>
#include <QString>

// A D-Bus session bus of the test's own: a dbus-daemon started with the object and ended with it.
// Tests connect to it by address (QDBusConnection::connectToBus) or point the session bus at it.
class PrivateSessionBus {
  public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    // Empty when the daemon did not start or say its address within five seconds.
    QString address() const { return m_address; }

  private:
    QProcess m_daemon;
    QString m_address;
};
