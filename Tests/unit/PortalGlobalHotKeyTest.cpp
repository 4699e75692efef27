/*
 * Runs PortalGlobalHotKey against a fake desktop GlobalShortcuts portal on a private session bus.
 * Each test gets two fresh connections: one for the code under test, and one on which
 * FakeShortcutsPortal is registered under the portal's object path and service name. The fake
 * answers CreateSession and BindShortcuts with a request path followed by a Response signal, and
 * emits Activated when a test asks. The tests check the status a binding yields, that the switcher
 * is armed and summoned only by its own session and shortcut, and that an activation token is
 * handed on before the press.
 */
#include "Platform/PortalGlobalHotKey.h"
#include "PrivateSessionBus.h"
#include "Services/AppNotifications.h"
#include "Services/HotKeyCenter.h"
#include "Services/SwitcherController.h"
#include "Views/Pages/Settings/SettingsPane.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QSignalSpy>
#include <QTest>

namespace {
// One shortcut as carried by BindShortcuts: an id plus a property map, marshalled as the D-Bus
// struct (sa{sv}).
struct Shortcut {
    QString id;
    QVariantMap properties;
};
// These streaming operators let QtDBus write and read Shortcut, and lists of it, once the types
// are registered in initTestCase.
QDBusArgument &operator<<(QDBusArgument &argument, const Shortcut &shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}
const QDBusArgument &operator>>(const QDBusArgument &argument, Shortcut &shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}
} // namespace
// The metatype lets Shortcut travel in QVariant and be registered with qDBusRegisterMetaType.
Q_DECLARE_METATYPE(Shortcut)

namespace {
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// The desktop portal's GlobalShortcuts as far as the hot key uses it: sessions, binding with an
// answer chosen by the test, and Activated signals on demand.
class FakeShortcutsPortal : public QDBusVirtualObject {
  public:
    // The fake keeps its own connection, which it uses to send replies and signals.
    explicit FakeShortcutsPortal(QDBusConnection bus) : bus(std::move(bus)) {}

    uint bindResponse = 0;     // 0 granted, 1 cancelled by the user
    bool bindsShortcut = true; // whether a granted answer lists the shortcut
    QString sessionPath = QStringLiteral("/org/freedesktop/portal/desktop/session/test/s1");
    // Holds the shortcuts of the latest BindShortcuts call, so tests can check what the key asked
    // for.
    QList<Shortcut> requested;

    // Emits Activated from the portal path with a session handle, a shortcut id, a timestamp of 1
    // and options. Tests put an activation token in the options, or a session or id the key must
    // ignore.
    void activate(const QString &session, const QString &shortcut, const QVariantMap &options = {}) {
        QDBusMessage signal =
            QDBusMessage::createSignal(portalPath, shortcutsInterface, QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << shortcut << qulonglong(1) << options;
        bus.send(signal);
    }

    // No introspection data is offered.
    QString introspect(const QString &) const override { return {}; }

    // Answers in the portal's request pattern: the method reply carries a request object path, and
    // the result arrives afterwards as a Response signal on that path.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override {
        if (message.interface() != shortcutsInterface) return false;
        const QList<QVariant> arguments = message.arguments();
        // The client's handle_token comes from the options map, which is the last argument.
        const QString token =
            qdbus_cast<QVariantMap>(arguments.constLast()).value(QStringLiteral("handle_token")).toString();
        // The path is built from the caller's unique bus name, with the leading ':' dropped and
        // dots turned into underscores, followed by the token. For example, caller :1.42 with
        // token t gives .../request/1_42/t, a path the client can predict and subscribe to before
        // calling.
        const QString request =
            QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                .arg(message.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_')), token);
        // The reply goes out first, so the client learns the request path before the Response
        // reaches it.
        bus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QDBusMessage response = QDBusMessage::createSignal(
            request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        // Session creation always succeeds, and the handle it hands back is sessionPath.
        if (message.member() == QLatin1String("CreateSession")) {
            response << uint(0) << QVariantMap{{QStringLiteral("session_handle"), sessionPath}};
        } else if (message.member() == QLatin1String("BindShortcuts")) {
            // Cleared first, so the list holds only what this call asked for.
            requested.clear();
            // The second argument holds the shortcut list; the first is the session handle.
            arguments.at(1).value<QDBusArgument>() >> requested;
            // With bindsShortcut false, a granted answer lists no shortcuts, which gives the
            // "granted but nothing bound" case.
            const QList<Shortcut> bound = bindsShortcut ? requested : QList<Shortcut>();
            response << bindResponse
                     << QVariantMap{{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}};
        } else {
            return false;
        }
        bus.send(response);
        return true;
    }

  private:
    QDBusConnection bus;
};
} // namespace

class PortalGlobalHotKeyTest : public QObject {
    Q_OBJECT

    PrivateSessionBus daemon;
    // Both connections start unnamed and are replaced in init.
    QDBusConnection client{QString()};
    QDBusConnection portalSide{QString()};
    std::unique_ptr<FakeShortcutsPortal> portal;
    // Gives each init's connections a new name, because connectToBus returns the existing
    // connection when a name is reused.
    int connections = 0;
    // Counts the test.Marker signals received, which is how switcherFollowsThePortal knows earlier
    // signals have been processed.
    int markers = 0;

  public Q_SLOTS:
    void markerSeen() { ++markers; }

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(!daemon.address().isEmpty());
        // Registers Shortcut and its list type, so BindShortcuts arguments and answers can be
        // marshalled.
        qDBusRegisterMetaType<Shortcut>();
        qDBusRegisterMetaType<QList<Shortcut>>();
    }

    void init() {
        // Fresh connections each time: no answer of one test reaches the next.
        ++connections;
        client = QDBusConnection::connectToBus(daemon.address(), QStringLiteral("client%1").arg(connections));
        portalSide =
            QDBusConnection::connectToBus(daemon.address(), QStringLiteral("portal%1").arg(connections));
        QVERIFY(client.isConnected() && portalSide.isConnected());
        // A new fake for each test, bound to this test's portal connection.
        portal = std::make_unique<FakeShortcutsPortal>(portalSide);
    }

    void cleanup() {
        // The object and the name are released before the fake is destroyed, so the next init can
        // register them again.
        portalSide.unregisterObject(portalPath);
        portalSide.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        portal.reset();
    }

    void bindingDecidesTheStatus_data() {
        QTest::addColumn<bool>("portalPresent");
        QTest::addColumn<uint>("response");
        QTest::addColumn<bool>("bindsShortcut");
        QTest::addColumn<int>("status");
        // Status 0 means bound. A user cancel (response 1) and a granted answer listing no
        // shortcut both end as refused.
        QTest::newRow("bound") << true << 0u << true << 0;
        QTest::newRow("cancelled by the user") << true << 1u << true << int(GlobalHotKey::refusedStatus);
        QTest::newRow("granted but nothing bound") << true << 0u << false << int(GlobalHotKey::refusedStatus);
        // Nothing is registered in this row, so the portal's name is absent on the bus and the
        // status becomes noPortalStatus.
        QTest::newRow("no portal") << false << 0u << true << int(GlobalHotKey::noPortalStatus);
    }

    void bindingDecidesTheStatus() {
        QFETCH(bool, portalPresent);
        QFETCH(uint, response);
        QFETCH(bool, bindsShortcut);
        QFETCH(int, status);
        if (portalPresent) {
            portal->bindResponse = response;
            portal->bindsShortcut = bindsShortcut;
            QVERIFY(portalSide.registerVirtualObject(portalPath, portal.get()));
            QVERIFY(portalSide.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        }
        PortalGlobalHotKey key(client);
        QList<int> answers;
        key.setLateStatusHandler([&](int late) { answers.append(late); });
        // The call returns pending at once; the final status arrives later through the late status
        // handler.
        QCOMPARE(key.registerAltSpace([] {}), int(GlobalHotKey::pendingStatus));
        // Exactly one late answer, and it must be the row's status.
        QTRY_COMPARE(answers, QList<int>{status});
        if (portalPresent) {
            // Alt+Space is asked for as the preferred trigger of one "summon" shortcut.
            QCOMPARE(portal->requested.size(), 1);
            QCOMPARE(portal->requested.at(0).id, QStringLiteral("summon"));
            QCOMPARE(portal->requested.at(0).properties.value(QStringLiteral("preferred_trigger")).toString(),
                     QStringLiteral("ALT+space"));
        }
    }

    // The switcher: armed only once bound, summoned by the portal's Activated for its own session
    // and shortcut; refused leaves it unarmed with the settings pointing to `tolvane summon`.
    void switcherFollowsThePortal_data() {
        QTest::addColumn<uint>("response");
        QTest::newRow("bound") << 0u;
        QTest::newRow("refused") << 1u;
    }

    void switcherFollowsThePortal() {
        QFETCH(uint, response);
        portal->bindResponse = response;
        QVERIFY(portalSide.registerVirtualObject(portalPath, portal.get()));
        QVERIFY(portalSide.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        // The center takes ownership of the portal key.
        HotKeyCenter center(std::make_unique<PortalGlobalHotKey>(client));
        AppNotifications notifications;
        SwitcherController switcher(center, notifications);
        QSignalSpy summoned(&notifications, &AppNotifications::halvexSummonSwitcher);
        QSignalSpy armedChanged(&switcher, &SwitcherController::isArmedChanged);
        // Subscribed long before the marker is sent: the bus must have the match rule by then.
        QVERIFY(client.connect(QString(), portalPath, QStringLiteral("test.Marker"), QStringLiteral("Done"),
                               this, SLOT(markerSeen())));
        // The switcher stays unarmed until the portal's answer arrives.
        switcher.installHotKey();
        QVERIFY(!switcher.isArmed());
        QCOMPARE(SettingsPane::armedStatusText(false, switcher.hotKeyStatus()),
                 QStringLiteral("正在向桌面申请全局热键…"));
        // isArmedChanged is awaited in both rows; it marks that the portal's answer has been
        // handled, even when the switcher stays unarmed.
        QTRY_VERIFY(!armedChanged.isEmpty());
        if (response != 0) {
            QVERIFY(!switcher.isArmed());
            QCOMPARE(switcher.hotKeyStatus(), int(GlobalHotKey::refusedStatus));
            // The settings card's hint then names `tolvane summon` (SettingsPaneTest).
            QCOMPARE(SettingsPane::armedStatusText(false, switcher.hotKeyStatus()),
                     QStringLiteral("热键未注册：桌面拒绝了全局快捷键"));
            return;
        }
        QVERIFY(switcher.isArmed());
        QCOMPARE(SettingsPane::armedStatusText(true, switcher.hotKeyStatus()),
                 QStringLiteral("全局热键已注册"));
        // Presses for another session and for another shortcut are sent first. Only the third
        // press matches both, so exactly one summon is expected.
        portal->activate(QStringLiteral("/org/freedesktop/portal/desktop/session/other/s9"),
                         QStringLiteral("summon"));
        portal->activate(portal->sessionPath, QStringLiteral("something-else"));
        portal->activate(portal->sessionPath, QStringLiteral("summon"));
        QTRY_COMPARE(summoned.size(), 1);
        // After uninstalling, a matching press must summon nothing.
        switcher.uninstallHotKey();
        portal->activate(portal->sessionPath, QStringLiteral("summon"));
        // Signals of one sender arrive in order: once the marker is in, the press has been handled.
        portalSide.send(
            QDBusMessage::createSignal(portalPath, QStringLiteral("test.Marker"), QStringLiteral("Done")));
        QTRY_COMPARE(markers, 1);
        QCOMPARE(summoned.size(), 1);
    }

    // A press that comes with an activation token hands it on first, so the window brought
    // forward by the press may take the focus.
    void activationTokenComesFirst_data() {
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("no token") << QVariantMap() << QStringList{QStringLiteral("press")};
        // A string token is reported before the press itself.
        QTest::newRow("token") << QVariantMap{{QStringLiteral("activation_token"),
                                               QStringLiteral("kwin-7f3e")}}
                               << QStringList{QStringLiteral("token kwin-7f3e"), QStringLiteral("press")};
        // A token that is not a string is dropped, and only the press is reported.
        QTest::newRow("not a string")
            << QVariantMap{{QStringLiteral("activation_token"), 7}} << QStringList{QStringLiteral("press")};
    }

    void activationTokenComesFirst() {
        QFETCH(QVariantMap, options);
        QFETCH(QStringList, events);
        QVERIFY(portalSide.registerVirtualObject(portalPath, portal.get()));
        QVERIFY(portalSide.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        PortalGlobalHotKey key(client);
        QStringList seen;
        QList<int> answers;
        key.setLateStatusHandler([&](int late) { answers.append(late); });
        key.setActivationTokenHandler(
            [&](const QString &token) { seen.append(QStringLiteral("token ") + token); });
        key.registerAltSpace([&] { seen.append(QStringLiteral("press")); });
        // The bound answer is awaited first; before it arrives, the key has no session to match
        // Activated against.
        QTRY_COMPARE(answers, QList<int>{0});
        portal->activate(portal->sessionPath, QStringLiteral("summon"), options);
        QTRY_COMPARE(seen, events);
    }
};

QTEST_MAIN(PortalGlobalHotKeyTest)
#include "PortalGlobalHotKeyTest.moc"
