#pragma once

#include "Platform/GlobalHotKey.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>

// Alt+Space through the desktop portal's GlobalShortcuts interface (Plasma 6, GNOME 48+,
// Hyprland): a session, then one shortcut "summon" with Alt+Space as its preferred trigger. The
// desktop may ask the user first, so the answer comes later; the key counts as ours only when
// the portal reports the shortcut bound. Main thread only.
class PortalGlobalHotKey : public QObject, public GlobalHotKey {
    Q_OBJECT
  public:
    static inline const QString shortcutId = QStringLiteral("summon");

    explicit PortalGlobalHotKey(QDBusConnection bus = QDBusConnection::sessionBus());
    ~PortalGlobalHotKey() override;

    int registerAltSpace(std::function<void()> onPress) override;
    void unregister() override;
    void setLateStatusHandler(std::function<void(int status)> onStatus) override;
    void setActivationTokenHandler(std::function<void(const QString &token)> onToken) override;

  private Q_SLOTS:
    void onSessionCreated(uint response, const QVariantMap &results);
    void onShortcutsBound(uint response, const QVariantMap &results);
    void onActivated(const QDBusObjectPath &session, const QString &shortcut, qulonglong timestamp,
                     const QVariantMap &options);

  private:
    // Calls a portal method that answers through a Request object's Response signal, listening
    // for it first; false when the call failed.
    bool callWithResponse(const QString &method, QList<QVariant> arguments, const char *slot);
    void finish(int status);
    void closeSession();

    QDBusConnection bus;
    std::function<void()> press;
    std::function<void(int)> lateStatus;
    std::function<void(const QString &)> activationToken;
    QString sessionPath;
    QString requestPath; // the request whose Response is awaited
    quint64 generation = 0;
};
