/*
 * Checks that the X11 window server, the AT-SPI accessibility object, a catalog built the way the
 * program builds it, and the switcher's hot key each report empty lists or false rather than
 * failing. The checks run with DISPLAY unset and the session bus pointed at a socket path that
 * does not exist. initTestCase must run first, because every later test relies on the environment
 * it sets.
 */
#include "Platform/AtSpiAccessibility.h"
#include "Platform/DesktopSession.h"
#include "Platform/X11GlobalHotKey.h"
#include "Platform/X11WindowServer.h"
#include "Services/AppNotifications.h"
#include "Services/SwitcherController.h"
#include "Services/WindowCatalog.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

// Without an X11 display (a Wayland session, or none) and without a session bus, window switching
// degrades to empty lists and false flags, and nothing crashes.
class WindowingWithoutX11Test : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        qunsetenv("DISPLAY");
        // Points the D-Bus session address at a nonexistent socket, so any accessibility or portal
        // lookup fails to connect instead of reaching whatever bus the machine really has.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tolvane-test-bus");
    }

    void windowServerIsEmpty() {
        X11WindowServer server;
        QVERIFY(!server.canListWindows());
        QVERIFY(!server.onScreenWindows().has_value());
        QVERIFY(server.runningWindowOwners().isEmpty());
        // Any window id will do here: with no display, activation has to refuse it.
        QVERIFY(!server.activateWindow(0x400001));
    }

    void accessibilityIsOff() {
        AtSpiAccessibility accessibility;
        QVERIFY(!accessibility.isTrusted());
        QVERIFY(!accessibility.requestTrust());
        QVERIFY(!accessibility.windows(1).has_value());
    }

    void catalogListsNothing() {
        // What the program builds for the session it runs in.
        WindowCatalog catalog(DesktopSession::createWindowServer(), std::make_shared<AtSpiAccessibility>(),
                              QCoreApplication::applicationPid());
        QSignalSpy loading(&catalog, &WindowCatalog::isLoadingChanged);
        catalog.start();
        // Two changes of the loading flag, on and then off, show that the scan both started and
        // ended. QTRY_COMPARE spins the event loop until the second change arrives.
        QTRY_COMPARE(loading.count(), 2);
        QVERIFY(catalog.windows().isEmpty());
        QVERIFY(!catalog.isAccessibilityTrusted());
        QVERIFY(!catalog.isScreenCaptureTrusted());
        QVERIFY(!catalog.canReadCGWindowNames());
        catalog.requestScreenCaptureTrust();
        QVERIFY(!catalog.isScreenCaptureTrusted());
        catalog.stop();
    }

    void hotKeyIsNotArmed() {
        HotKeyCenter hotKeys(std::make_unique<X11GlobalHotKey>());
        AppNotifications notifications;
        SwitcherController switcher(hotKeys, notifications);
        // The failed registration must log exactly this warning. ignoreMessage both hides it from
        // the output and fails the test if it never appears.
        QTest::ignoreMessage(QtWarningMsg, "Tolvane: RegisterEventHotKey failed -1");
        switcher.installHotKey();
        QVERIFY(!switcher.isArmed());
        switcher.uninstallHotKey();
    }
};

QTEST_MAIN(WindowingWithoutX11Test)
#include "WindowingWithoutX11Test.moc"
