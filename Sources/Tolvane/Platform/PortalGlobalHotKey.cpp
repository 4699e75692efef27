/*
 * Registers Alt+Space with the desktop portal's GlobalShortcuts interface in two asynchronous
 * steps, CreateSession and then BindShortcuts, each answered later by a Response signal on a
 * request object. callWithResponse subscribes to that Response before sending the call, and each
 * answer slot unsubscribes itself, checks the result and hands the outcome to finish, which closes
 * the session on failure and reports to the late status handler. Activated signals reach the press
 * callback only for the stored session and the "summon" id. unregister bumps generation so replies
 * to earlier calls are dropped, and tears down every subscription and the session.
 */
#include "PortalGlobalHotKey.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
constexpr int callLimitMs = 5000;

// One entry of the portal's a(sa{sv}) shortcut lists.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

// Marshals one shortcut as a D-Bus structure of a string and a variant map, the (sa{sv}) element
// the portal expects; the reader below mirrors it field for field.
QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

// Each call yields a fresh token within this process: the first CreateSession gets "tolvane1" as
// its handle token and "tolvane2" for the session, since braced initializers are evaluated left to
// right.
QString nextToken() {
    static quint64 counter = 0;
    return QStringLiteral("tolvane%1").arg(++counter);
}

// A path argument the portal may send as an object path or as a string.
QString pathText(const QVariant &value) {
    // Object paths are unwrapped; any other value falls back to its string form, which is empty
    // for a missing key.
    return value.canConvert<QDBusObjectPath>() ? value.value<QDBusObjectPath>().path() : value.toString();
}
} // namespace

Q_DECLARE_METATYPE(PortalShortcut)

PortalGlobalHotKey::PortalGlobalHotKey(QDBusConnection bus) : bus(std::move(bus)) {
    // Registered before the first call, so BindShortcuts can marshal its list and onShortcutsBound
    // can read one back.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
}

PortalGlobalHotKey::~PortalGlobalHotKey() {
    unregister();
}

int PortalGlobalHotKey::registerAltSpace(std::function<void()> onPress) {
    // A second registration first tears down the previous one, so old subscriptions and sessions
    // never pile up.
    unregister();
    if (!bus.isConnected()) return noPortalStatus;
    press = std::move(onPress);
    // Subscribed before the session exists; onActivated ignores everything until sessionPath is
    // set.
    bus.connect(portalService, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    const QVariantMap options{{QStringLiteral("handle_token"), nextToken()},
                              {QStringLiteral("session_handle_token"), nextToken()}};
    if (!callWithResponse(QStringLiteral("CreateSession"), {options},
                          SLOT(onSessionCreated(uint, QVariantMap))))
        return noPortalStatus;
    // The real outcome arrives later through the late status handler: 0 when bound, refusedStatus
    // or noPortalStatus otherwise.
    return pendingStatus;
}

void PortalGlobalHotKey::setLateStatusHandler(std::function<void(int)> onStatus) {
    lateStatus = std::move(onStatus);
}

bool PortalGlobalHotKey::callWithResponse(const QString &method, QList<QVariant> arguments,
                                          const char *slot) {
    // The request's path is known before the call (the sender's name and the token), so the
    // answer cannot slip past before anyone listens.
    const QString token = arguments.constLast().toMap().value(QStringLiteral("handle_token")).toString();
    // The last argument must be the options map holding handle_token. The unique bus name loses
    // its colon and its dots become underscores: ":1.42" with token "tolvane3" gives
    // .../request/1_42/tolvane3.
    const QString sender = bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    requestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    bus.connect(portalService, requestPath, requestInterface, QStringLiteral("Response"), this, slot);

    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface, method);
    call.setArguments(arguments);
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, callLimitMs), this);
    // Captured so the handler can tell whether unregister or a new registration ran while the call
    // was pending.
    const quint64 asked = generation;
    const QString expected = requestPath;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, asked, expected, slot] {
        watcher->deleteLater();
        // A reply from before an unregister is dropped: its subscriptions are already gone, and
        // acting on it would touch the newer registration's state.
        if (asked != generation) return;
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError()) {
            // The call itself failed, so no Response will come; this closes any session and
            // reports noPortalStatus.
            finish(noPortalStatus);
            return;
        }
        // Older portals choose the request path themselves.
        if (reply.value().path() != expected) {
            // Moves the subscription to the path the portal actually uses; the slot stays the
            // same, so the answer still lands in the right handler.
            bus.disconnect(portalService, expected, requestInterface, QStringLiteral("Response"), this, slot);
            requestPath = reply.value().path();
            bus.connect(portalService, requestPath, requestInterface, QStringLiteral("Response"), this, slot);
        }
    });
    return true;
}

void PortalGlobalHotKey::onSessionCreated(uint response, const QVariantMap &results) {
    // Unsubscribes first, since each request object answers once and requestPath is overwritten by
    // the next call.
    bus.disconnect(portalService, requestPath, requestInterface, QStringLiteral("Response"), this,
                   SLOT(onSessionCreated(uint, QVariantMap)));
    sessionPath = pathText(results.value(QStringLiteral("session_handle")));
    // A nonzero response means the request was cancelled or declined; a missing session handle
    // counts the same.
    if (response != 0 || sessionPath.isEmpty()) {
        finish(refusedStatus);
        return;
    }
    const QList<PortalShortcut> shortcuts{
        {shortcutId,
         {{QStringLiteral("description"), QStringLiteral("唤起窗口调度台")},
          {QStringLiteral("preferred_trigger"), QStringLiteral("ALT+space")}}}};
    const QVariantMap options{{QStringLiteral("handle_token"), nextToken()}};
    // The empty string is the parent window identifier; the options map goes last, as
    // callWithResponse requires.
    callWithResponse(QStringLiteral("BindShortcuts"),
                     {QVariant::fromValue(QDBusObjectPath(sessionPath)), QVariant::fromValue(shortcuts),
                      QString(), options},
                     SLOT(onShortcutsBound(uint, QVariantMap)));
}

void PortalGlobalHotKey::onShortcutsBound(uint response, const QVariantMap &results) {
    bus.disconnect(portalService, requestPath, requestInterface, QStringLiteral("Response"), this,
                   SLOT(onShortcutsBound(uint, QVariantMap)));
    QList<PortalShortcut> bound;
    // The bound list arrives as an unconverted D-Bus argument; it is read with the registered
    // operator and stays empty when missing.
    if (const QVariant value = results.value(QStringLiteral("shortcuts")); value.canConvert<QDBusArgument>())
        value.value<QDBusArgument>() >> bound;
    // Even with response 0 the desktop may bind none of the shortcuts, so success also needs our
    // id among the bound ones.
    const bool ours = response == 0 && std::any_of(bound.cbegin(), bound.cend(), [](const PortalShortcut &s) {
                          return s.id == shortcutId;
                      });
    finish(ours ? 0 : refusedStatus);
}

void PortalGlobalHotKey::onActivated(const QDBusObjectPath &session, const QString &shortcut, qulonglong,
                                     const QVariantMap &options) {
    // Signals for another session or shortcut, or after unregister (press and session both
    // cleared), are dropped.
    if (!press || sessionPath.isEmpty() || session.path() != sessionPath || shortcut != shortcutId) return;
    // Newer portals hand along a token with which the window may take the focus.
    const QVariant token = options.value(QStringLiteral("activation_token"));
    // Only a string token is forwarded, and it is delivered before press runs.
    if (activationToken && token.metaType() == QMetaType::fromType<QString>())
        activationToken(token.toString());
    press();
}

void PortalGlobalHotKey::setActivationTokenHandler(std::function<void(const QString &token)> onToken) {
    activationToken = std::move(onToken);
}

void PortalGlobalHotKey::finish(int status) {
    // A failed step closes the session; success keeps it open so Activated keeps arriving.
    if (status != 0) closeSession();
    if (lateStatus) lateStatus(status);
}

void PortalGlobalHotKey::closeSession() {
    if (sessionPath.isEmpty()) return;
    // Sent without waiting for the reply; clearing sessionPath right after makes a repeat call do
    // nothing and stops onActivated matching the old session.
    bus.asyncCall(QDBusMessage::createMethodCall(portalService, sessionPath,
                                                 QStringLiteral("org.freedesktop.portal.Session"),
                                                 QStringLiteral("Close")),
                  callLimitMs);
    sessionPath.clear();
}

void PortalGlobalHotKey::unregister() {
    // Invalidates every pending call watcher from earlier registrations.
    ++generation;
    press = nullptr;
    bus.disconnect(portalService, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                   SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    // Which step is pending is not tracked, so both Response slots are disconnected from the
    // awaited request.
    if (!requestPath.isEmpty()) {
        for (const char *slot :
             {SLOT(onSessionCreated(uint, QVariantMap)), SLOT(onShortcutsBound(uint, QVariantMap))})
            bus.disconnect(portalService, requestPath, requestInterface, QStringLiteral("Response"), this,
                           slot);
        requestPath.clear();
    }
    closeSession();
}
