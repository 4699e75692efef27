/*
 * Watches four screensaver D-Bus services at once, one Watch per service, each asking GetActive
 * once and then following ActiveChanged. Every change in a Watch calls back into
 * SessionScreenLock, which combines all watches with OR and emits lockedChanged only when that
 * combined value flips.
 */
#include "SessionScreenLock.h"

#include "Services/Log.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
constexpr int callTimeoutMs = 2000;

struct Locker {
    const char *service;
    const char *path;
};
// The interface name is the service name for each of them.
constexpr Locker lockers[] = {
    {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
    {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"},
    {"org.cinnamon.ScreenSaver", "/org/cinnamon/ScreenSaver"},
    {"org.mate.ScreenSaver", "/org/mate/ScreenSaver"},
};
} // namespace

// One locker's state: asked once, then followed. A signal that arrives before the answer wins.
class SessionScreenLock::Watch : public QObject {
    Q_OBJECT
  public:
    Watch(QDBusConnection bus, const Locker &locker, SessionScreenLock *owner)
        : QObject(owner), m_owner(owner) {
        const QString service = QString::fromLatin1(locker.service);
        const QString path = QString::fromLatin1(locker.path);
        // Subscribed before GetActive is sent, so a change between the call and its reply is not
        // lost.
        bus.connect(service, path, service, QStringLiteral("ActiveChanged"), this, SLOT(activeChanged(bool)));
        const QDBusMessage call =
            QDBusMessage::createMethodCall(service, path, service, QStringLiteral("GetActive"));
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, callTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
            call->deleteLater();
            const QDBusPendingReply<bool> reply = *call;
            // Once a signal has arrived, the reply may be older, so it is dropped; an error, such
            // as a service that is not running, leaves the watch inactive.
            if (m_heard || reply.isError()) return;
            apply(reply.value());
        });
    }
    bool isActive() const { return m_active; }

  private Q_SLOTS:
    void activeChanged(bool active) {
        m_heard = true;
        apply(active);
    }

  private:
    void apply(bool active) {
        // Repeats are swallowed, so the owner recomputes only on real changes.
        if (active == m_active) return;
        m_active = active;
        m_owner->watchChanged();
    }

    SessionScreenLock *m_owner;
    bool m_heard = false;
    bool m_active = false;
};

SessionScreenLock::SessionScreenLock() : SessionScreenLock(QDBusConnection::sessionBus()) {}

SessionScreenLock::SessionScreenLock(const QDBusConnection &bus) {
    // Without a bus no watches exist, and the session always reads as unlocked.
    if (!bus.isConnected()) return;
    for (const Locker &locker : lockers)
        m_watches.append(new Watch(bus, locker, this));
}

SessionScreenLock::~SessionScreenLock() = default;

void SessionScreenLock::watchChanged() {
    bool locked = false;
    // Locked as soon as any watch is active.
    for (const Watch *watch : m_watches)
        locked = locked || watch->isActive();
    if (locked == m_locked) return;
    m_locked = locked;
    qCInfo(lcTolvane) << (locked ? "screen locked: animations stop" : "screen unlocked");
    Q_EMIT lockedChanged();
}

#include "SessionScreenLock.moc"
