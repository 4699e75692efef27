#include "Platform/AtSpiAccessibility.h"
#include "Platform/X11GlobalHotKey.h"
#include "Platform/X11WindowServer.h"
#include "Services/AppNotifications.h"
#include "Services/SwitcherController.h"
#include "Services/WindowCatalog.h"
#include "Services/WindowSwitchRule.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <memory>
#include <vector>

namespace {
// The window catalog as the program builds it on X11: over the X11 window server and AT-SPI.
class X11WindowCatalog : public WindowCatalog {
  public:
    X11WindowCatalog()
        : WindowCatalog(std::make_shared<X11WindowServer>(), std::make_shared<AtSpiAccessibility>(),
                        QCoreApplication::applicationPid()) {}
};
} // namespace

// Window switching against a real X server, openbox and real X clients (xterm, xclock, xeyes).
// Run by Tests/e2e/window-switching.test.sh under Xvfb.
class WindowSwitchingX11 : public QObject {
    Q_OBJECT

    // Generous: on a busy machine an xterm may take seconds to map its window.
    static constexpr int clientStartMs = 20000;

    std::vector<std::unique_ptr<QProcess>> clients;
    X11WindowServer server;

    QString run(const QString &program, const QStringList &arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(10000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Starts an X client and returns its managed window once the window manager lists it.
    quint32 startClient(const QString &program, const QStringList &arguments) {
        auto process = std::make_unique<QProcess>();
        process->start(program, arguments);
        if (!process->waitForStarted()) {
            qWarning() << program << "did not start:" << process->errorString();
            return 0;
        }
        const qint64 pid = process->processId();
        quint32 window = 0;
        const bool shown = QTest::qWaitFor(
            [&] {
                for (const RunningWindowOwner &owner : server.runningWindowOwners()) {
                    if (owner.pid == pid) window = owner.windowId;
                }
                return window != 0;
            },
            clientStartMs);
        if (!shown) qWarning() << program << "showed no window:" << process->readAllStandardError();
        clients.push_back(std::move(process));
        return window;
    }

    // A window without _NET_WM_PID (xeyes sets none): found as the new client of the stacking list.
    quint32 startPidlessClient(const QString &program) {
        const QSet<QString> before = stackingIds();
        auto process = std::make_unique<QProcess>();
        process->start(program, {});
        quint32 window = 0;
        const bool shown = QTest::qWaitFor(
            [&] {
                for (const QString &id : stackingIds()) {
                    if (!before.contains(id)) window = id.toUInt(nullptr, 16);
                }
                return window != 0;
            },
            clientStartMs);
        if (!shown) qWarning() << program << "showed no window";
        clients.push_back(std::move(process));
        return window;
    }

    QSet<QString> stackingIds() {
        const QString stacking = run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
        QSet<QString> ids;
        for (const QRegularExpressionMatch &m : QRegularExpression("0x[0-9a-f]+").globalMatch(stacking))
            ids.insert(m.captured());
        return ids;
    }

    quint32 activeWindow() {
        const QString active = run("xprop", {"-root", "_NET_ACTIVE_WINDOW"});
        return QRegularExpression("0x[0-9a-f]+").match(active).captured().toUInt(nullptr, 16);
    }

    void xdotool(const QStringList &arguments) { run("xdotool", arguments); }

    static QString hex(quint32 window) { return QStringLiteral("0x%1").arg(window, 0, 16); }

    QList<OpenWindowItem> listed() {
        return WindowCatalog::scanWindows(server.onScreenWindows(), QCoreApplication::applicationPid()).items;
    }

    // True once the catalog's published list meets the condition; until then asks for more scans.
    static bool published(WindowCatalog &catalog,
                          const std::function<bool(const QList<OpenWindowItem> &)> &condition) {
        if (condition(catalog.windows())) return true;
        catalog.reload(true);
        return false;
    }

    static std::optional<OpenWindowItem> find(const QList<OpenWindowItem> &items, quint32 window) {
        for (const OpenWindowItem &item : items) {
            if (item.windowNumber == window) return item;
        }
        return std::nullopt;
    }

  private Q_SLOTS:
    // An installed application for xclock, so its windows carry the entry's name.
    void initTestCase() {
        const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications");
        QVERIFY(QDir().mkpath(folder));
        QFile entry(folder + QStringLiteral("/test-clock.desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Wall "
                    "Clock\nIcon=clock-face\nExec=xclock\nStartupWMClass=XClock\n");
    }

    void cleanup() {
        for (auto &client : clients) {
            client->kill();
            client->waitForFinished();
        }
        clients.clear();
    }

    void listsFrontMostFirstWithTitles() {
        const quint32 first = startClient("xterm", {"-title", "first term"});
        const quint32 second = startClient("xterm", {"-title", "second term"});
        const quint32 clock = startClient("xclock", {});
        QVERIFY(first && second && clock);
        run("xprop", {"-id", hex(second), "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME", "终端 α"});
        xdotool({"windowactivate", hex(first)});

        X11WindowCatalog catalog;
        QTRY_VERIFY(published(catalog, [&](const QList<OpenWindowItem> &items) {
            return items.size() == 3 && items.first().windowNumber == first &&
                   find(items, second)->displayTitle() == QStringLiteral("终端 α");
        }));
        QVERIFY(catalog.isScreenCaptureTrusted());
        QVERIFY(catalog.canReadCGWindowNames());

        // The order is the window manager's stacking order, top first.
        const QStringList stacking = run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"})
                                         .section('#', 1)
                                         .remove(' ')
                                         .trimmed()
                                         .split(',');
        QStringList expected;
        for (auto id = stacking.crbegin(); id != stacking.crend(); ++id)
            expected.append(*id);
        QStringList shown;
        for (const OpenWindowItem &item : catalog.windows())
            shown.append(hex(item.windowNumber));
        QCOMPARE(shown, expected);

        const OpenWindowItem firstItem = catalog.windows().at(0);
        QCOMPARE(firstItem.displayTitle(), QStringLiteral("first term"));
        QCOMPARE(firstItem.ownerName, QStringLiteral("XTerm"));
        QCOMPARE(firstItem.ownerPID, qint32(clients.at(0)->processId()));
        QVERIFY(firstItem.bounds.width() >= 80 && firstItem.bounds.height() >= 60);
        const OpenWindowItem clockItem = *find(catalog.windows(), clock);
        QCOMPARE(clockItem.displayTitle(), QStringLiteral("xclock")); // WM_NAME when there is no _NET_WM_NAME
        QCOMPARE(clockItem.ownerName, QStringLiteral("Wall Clock"));  // the desktop entry's name
        QCOMPARE(clockItem.iconName, QStringLiteral("clock-face"));   // and its icon

        xdotool({"windowactivate", hex(clock)});
        QTRY_VERIFY(published(catalog, [&](const QList<OpenWindowItem> &items) {
            return items.first().windowNumber == clock;
        }));
    }

    void skipsWindowsNotToSwitchTo() {
        const quint32 visible = startClient("xterm", {"-title", "visible term"});
        const quint32 tiny = startClient("xterm", {"-title", "tiny term", "-geometry", "3x1"});
        const quint32 faded = startClient("xterm", {"-title", "faded term"});
        const quint32 elsewhere = startClient("xterm", {"-title", "elsewhere term"});
        const quint32 minimised = startClient("xterm", {"-title", "minimised term"});
        const quint32 pidless = startPidlessClient("xeyes");
        QVERIFY(visible && tiny && faded && elsewhere && minimised && pidless);
        QWidget own;
        own.setWindowTitle("Tolvane itself");
        own.resize(400, 300);
        own.show();
        QVERIFY(QTest::qWaitForWindowExposed(&own));

        // Opacity 0x0A000000 is about 0.04 of opaque: too faint to switch to.
        run("xprop", {"-id", hex(faded), "-f", "_NET_WM_WINDOW_OPACITY", "32c", "-set",
                      "_NET_WM_WINDOW_OPACITY", "0x0A000000"});
        xdotool({"set_desktop_for_window", hex(elsewhere), "1"});
        xdotool({"windowminimize", "--sync", hex(minimised)});

        QTRY_VERIFY(!find(listed(), elsewhere) && !find(listed(), minimised) && !find(listed(), faded));
        const QList<OpenWindowItem> items = listed();
        QVERIFY(find(items, visible));
        QVERIFY(!find(items, tiny));
        QVERIFY(!find(items, pidless));
        QVERIFY(!find(items, quint32(own.winId())));
        QCOMPARE(server.onScreenWindows()->size(), 5); // visible, tiny, faded, xeyes and our own

        // A sticky window shows on every desktop, the minimised one again once restored.
        xdotool({"set_desktop_for_window", hex(elsewhere), "-1"});
        xdotool({"windowactivate", "--sync", hex(minimised)});
        QTRY_VERIFY(find(listed(), elsewhere) && find(listed(), minimised));
    }

    void focusActivatesTheChosenWindow() {
        const quint32 left = startClient("xterm", {"-title", "left term"});
        const quint32 right = startClient("xterm", {"-title", "right term"});
        QVERIFY(left && right);
        xdotool({"windowactivate", "--sync", hex(right)});
        QTRY_COMPARE(activeWindow(), right);

        X11WindowCatalog catalog;
        QTRY_VERIFY(published(
            catalog, [&](const QList<OpenWindowItem> &items) { return find(items, left).has_value(); }));
        const QFuture<WindowFocusResult> result = catalog.focus(*find(catalog.windows(), left));
        QTRY_COMPARE(activeWindow(), left);
        // The window id is exact: checked against _NET_ACTIVE_WINDOW, nothing more to say.
        QTRY_VERIFY(result.isFinished());
        QCOMPARE(result.result().outcome, WindowFocusResult::Outcome::raised);
        QVERIFY(!catalog.lastFocusMessage());

        // A minimised window comes back when chosen.
        xdotool({"windowminimize", "--sync", hex(right)});
        catalog.focus(*find(catalog.windows(), right));
        QTRY_COMPARE(activeWindow(), right);

        const OpenWindowItem gone = *find(catalog.windows(), left);
        clients.front()->kill();
        clients.front()->waitForFinished();
        QTRY_VERIFY(!find(listed(), left));
        QCOMPARE(catalog.focus(gone).result().outcome, WindowFocusResult::Outcome::failed);
        QCOMPARE(catalog.lastFocusMessage(), QStringLiteral("无法唤起：进程已退出"));
        QCOMPARE(activeWindow(), right);
    }

    // Asked for a window with an open modal dialog, openbox focuses the dialog: that is the switch.
    void switchToAWindowWithAModalDialog() {
        const quint32 term = startClient("xterm", {"-title", "other term"});
        QVERIFY(term);
        QWidget document;
        document.setWindowTitle("document");
        document.resize(500, 400);
        document.show();
        QVERIFY(QTest::qWaitForWindowExposed(&document));
        QDialog dialog(&document);
        dialog.setWindowTitle("unsaved changes");
        dialog.setModal(true);
        dialog.resize(300, 160);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const quint32 documentWindow = quint32(document.winId());
        const quint32 dialogWindow = quint32(dialog.winId());
        xdotool({"windowactivate", "--sync", hex(term)});
        QTRY_COMPARE(activeWindow(), term);

        // This program's own windows are never listed: the item is the one the list would hold.
        X11WindowCatalog catalog;
        OpenWindowItem item;
        item.id = item.windowNumber = documentWindow;
        item.ownerPID = qint32(QCoreApplication::applicationPid());
        item.ownerName = QStringLiteral("Document");
        QElapsedTimer clock;
        clock.start();
        const QFuture<WindowFocusResult> result = catalog.focus(item);
        QTRY_VERIFY(result.isFinished());
        QCOMPARE(activeWindow(), dialogWindow); // the window manager chose the dialog
        QCOMPARE(result.result().outcome, WindowFocusResult::Outcome::raised);
        QVERIFY(!catalog.lastFocusMessage());
        QVERIFY(clock.elapsed() < WindowCatalog::activationLimitMs); // known at once, not by the limit
    }

    // xclock takes no input (WM_HINTS input false): raised to the top, it never becomes active.
    void switchToAWindowThatTakesNoFocus() {
        const quint32 clock = startClient("xclock", {});
        const quint32 term = startClient("xterm", {"-title", "front term"});
        QVERIFY(clock && term);
        QVERIFY2(run("xprop", {"-id", hex(clock), "WM_HINTS"}).contains("input or input focus: False"),
                 "xclock is expected to refuse the focus");
        xdotool({"windowactivate", "--sync", hex(term)});
        QTRY_COMPARE(activeWindow(), term);

        X11WindowCatalog catalog;
        QTRY_VERIFY(published(catalog, [&](const QList<OpenWindowItem> &items) {
            return items.size() == 2 && items.first().windowNumber == term;
        }));
        QElapsedTimer elapsed;
        elapsed.start();
        const QFuture<WindowFocusResult> result = catalog.focus(*find(catalog.windows(), clock));
        QTRY_VERIFY(result.isFinished());
        QCOMPARE(result.result().outcome, WindowFocusResult::Outcome::raised);
        QVERIFY(!catalog.lastFocusMessage());
        QVERIFY(elapsed.elapsed() < WindowCatalog::activationLimitMs);
        QVERIFY(activeWindow() != clock);
        QCOMPARE(listed().first().windowNumber, clock); // on top of the stacking order

        // Left below another window, it was not switched to.
        xdotool({"windowactivate", "--sync", hex(term)});
        QTRY_COMPARE(listed().first().windowNumber, term);
        auto server = std::make_shared<X11WindowServer>();
        const ActivationFacts facts = server->activationFacts(clock);
        QVERIFY(!facts.takesFocus);
        QCOMPARE(facts.topWindow, std::optional<quint32>(term));
        QVERIFY(!WindowSwitchRule::switched(clock, facts));
    }

    void hotKeySummons() {
        const quint32 term = startClient("xterm", {"-title", "busy term"});
        QWidget main;
        main.setWindowTitle("Tolvane");
        main.resize(500, 400);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        xdotool({"windowactivate", "--sync", hex(term)});
        QTRY_COMPARE(activeWindow(), term);

        X11WindowCatalog catalog;
        catalog.setSearchText("busy");
        HotKeyCenter hotKeys(std::make_unique<X11GlobalHotKey>());
        AppNotifications notifications;
        SwitcherController switcher(hotKeys, notifications);
        switcher.setWindowCatalog(&catalog);
        switcher.setSelectedIndex(2);
        switcher.installHotKey();
        QVERIFY(switcher.isArmed());

        QSignalSpy summoned(&notifications, &AppNotifications::halvexSummonSwitcher);
        QSignalSpy focusSearch(&notifications, &AppNotifications::halvexFocusWindowSearch);
        xdotool({"key", "alt+space"});
        QVERIFY(summoned.wait());
        QTRY_COMPARE(focusSearch.count(), 1);
        QCOMPARE(catalog.searchText(), QString());
        QCOMPARE(switcher.selectedIndex(), 0);
        QVERIFY(find(catalog.windows(), term));
        QTRY_COMPARE(activeWindow(), quint32(main.winId())); // this program came to the front

        // Holding the keys down summons once, however long the key repeats.
        xdotool({"keydown", "alt+space"});
        QVERIFY(summoned.wait());
        QVERIFY(!summoned.wait(1500)); // longer than the X server's repeat delay
        xdotool({"keyup", "alt+space"});
        QCOMPARE(summoned.count(), 2);

        // With NumLock on the key still arrives.
        xdotool({"key", "Num_Lock"});
        xdotool({"key", "alt+space"});
        QVERIFY(summoned.wait());
        xdotool({"key", "Num_Lock"});

        // Unregistering gives the key back: another client can take it now.
        switcher.uninstallHotKey();
        QVERIFY(!switcher.isArmed());
        xcb_connection_t *other = xcb_connect(nullptr, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
        xcb_generic_error_t *error =
            xcb_request_check(other, xcb_grab_key_checked(other, 0, root, XCB_MOD_MASK_1, spaceKeycode(other),
                                                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        QVERIFY(!error);
        xcb_disconnect(other);
    }

    void hotKeyHeldByAnotherClient() {
        // Another client (here a plain X connection, often the window manager) holds Alt+Space.
        xcb_connection_t *other = xcb_connect(nullptr, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
        QVERIFY(!xcb_request_check(other,
                                   xcb_grab_key_checked(other, 0, root, XCB_MOD_MASK_1, spaceKeycode(other),
                                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));
        HotKeyCenter hotKeys(std::make_unique<X11GlobalHotKey>());
        AppNotifications notifications;
        SwitcherController switcher(hotKeys, notifications);
        QTest::ignoreMessage(QtWarningMsg, "Tolvane: RegisterEventHotKey failed 10"); // BadAccess
        switcher.installHotKey();
        QVERIFY(!switcher.isArmed());
        xcb_disconnect(other);
    }

    // Run by the e2e script inside an X server whose openbox still binds Alt+Space.
    void hotKeyHeldByWindowManager() {
        if (qEnvironmentVariable("OPENBOX_KEEP_ALT_SPACE") != QLatin1String("1"))
            QSKIP("needs openbox with its Alt+Space binding (OPENBOX_KEEP_ALT_SPACE=1)");
        HotKeyCenter hotKeys(std::make_unique<X11GlobalHotKey>());
        AppNotifications notifications;
        SwitcherController switcher(hotKeys, notifications);
        QTest::ignoreMessage(QtWarningMsg, "Tolvane: RegisterEventHotKey failed 10");
        switcher.installHotKey();
        QVERIFY(!switcher.isArmed());
    }

    // Run by the e2e script on another Qt platform (as on Wayland) while an X display is reachable:
    // windows are still listed over a connection of our own, but no key can reach the program.
    void hotKeyNeedsQtsX11Platform() {
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QSKIP("needs a Qt platform other than xcb");
        const quint32 term = startClient("xterm", {"-title", "listed anyway"});
        QVERIFY(term);
        QVERIFY(server.canListWindows());
        QTRY_VERIFY(find(listed(), term));
        HotKeyCenter hotKeys(std::make_unique<X11GlobalHotKey>());
        AppNotifications notifications;
        SwitcherController switcher(hotKeys, notifications);
        QTest::ignoreMessage(QtWarningMsg, "Tolvane: RegisterEventHotKey failed -1");
        switcher.installHotKey();
        QVERIFY(!switcher.isArmed());
    }

    void accessibilityGrantIsTheAtSpiSwitch() {
        AtSpiAccessibility accessibility;
        if (!accessibility.requestTrust()) QSKIP("no AT-SPI bus in this session");
        X11WindowCatalog catalog;
        QSignalSpy trusted(&catalog, &WindowCatalog::isAccessibilityTrustedChanged);
        catalog.start();
        QTRY_VERIFY(catalog.isAccessibilityTrusted());

        // xterm has no accessibility tree; its window id alone makes the switch exact.
        const quint32 term = startClient("xterm", {"-title", "plain term"});
        const quint32 other = startClient("xterm", {"-title", "other term"});
        QTRY_COMPARE(activeWindow(), other);
        QTRY_VERIFY(published(
            catalog, [&](const QList<OpenWindowItem> &items) { return find(items, term).has_value(); }));
        const QFuture<WindowFocusResult> result = catalog.focus(*find(catalog.windows(), term));
        QTRY_VERIFY(result.isFinished());
        QCOMPARE(result.result().outcome, WindowFocusResult::Outcome::raised);
        QVERIFY(!catalog.lastFocusMessage());
        QCOMPARE(activeWindow(), term);
    }

    void accessibleTitlesFillUntitledWindows() {
        AtSpiAccessibility accessibility;
        if (!accessibility.requestTrust()) QSKIP("no AT-SPI bus in this session");
        const quint32 window =
            startClient(QCoreApplication::applicationDirPath() + "/AccessibleWindowHelper", {"Report Draft"});
        QVERIFY(window);
        const qint32 pid = qint32(clients.back()->processId());
        std::optional<QList<AccessibleWindow>> frames;
        QTRY_VERIFY((frames = accessibility.windows(pid)) && !frames->isEmpty());
        QCOMPARE(frames->first().title, QStringLiteral("Report Draft"));
        QVERIFY(frames->first().frame);
        QVERIFY(!accessibility.windows(qint32(clients.back()->processId() + 100000)));

        // Without a server title the window borrows the accessible one, and focusing it is exact.
        run("xprop", {"-id", hex(window), "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME", ""});
        run("xprop", {"-id", hex(window), "-f", "WM_NAME", "8s", "-set", "WM_NAME", ""});
        const quint32 other = startClient("xterm", {"-title", "other term"});
        QTRY_COMPARE(activeWindow(), other);
        X11WindowCatalog catalog;
        QTRY_VERIFY(published(catalog, [&](const QList<OpenWindowItem> &items) {
            const std::optional<OpenWindowItem> item = find(items, window);
            return item && item->cgTitle.isEmpty() && item->axTitle == QStringLiteral("Report Draft");
        }));
        QCOMPARE(find(catalog.windows(), window)->displayTitle(), QStringLiteral("Report Draft"));
        const QFuture<WindowFocusResult> result = catalog.focus(*find(catalog.windows(), window));
        QTRY_VERIFY(result.isFinished());
        QCOMPARE(result.result().outcome, WindowFocusResult::Outcome::raised);
        QVERIFY(!catalog.lastFocusMessage());
        QCOMPARE(activeWindow(), window);
    }

    // Two windows of one process with the same title and size: only the window id tells them
    // apart, and the one chosen is the one that comes forward, accessibility on or not.
    void sameTitledWindowsOfOneProcess() {
        AtSpiAccessibility accessibility;
        if (!accessibility.requestTrust()) QSKIP("no AT-SPI bus in this session");
        auto process = std::make_unique<QProcess>();
        process->start(QCoreApplication::applicationDirPath() + "/AccessibleWindowHelper",
                       {"user@host: ~", "2"});
        QVERIFY(process->waitForStarted());
        const qint64 pid = process->processId();
        clients.push_back(std::move(process));
        QList<quint32> windows;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                windows.clear();
                for (const RunningWindowOwner &owner : server.runningWindowOwners())
                    if (owner.pid == pid) windows.append(owner.windowId);
                return windows.size() == 2;
            }(),
            clientStartMs);
        X11WindowCatalog catalog;
        QTRY_VERIFY(catalog.isAccessibilityTrusted());
        QTRY_VERIFY(published(catalog, [&](const QList<OpenWindowItem> &items) {
            return find(items, windows[0]) && find(items, windows[1]);
        }));
        QCOMPARE(find(catalog.windows(), windows[0])->displayTitle(),
                 find(catalog.windows(), windows[1])->displayTitle());
        for (int round = 0; round < 2; ++round) {
            // The window behind each time: the front-most one would win any match by title.
            const quint32 front = activeWindow();
            const quint32 back = front == windows[0] ? windows[1] : windows[0];
            const QFuture<WindowFocusResult> result = catalog.focus(*find(catalog.windows(), back));
            QTRY_VERIFY(result.isFinished());
            QCOMPARE(result.result().outcome, WindowFocusResult::Outcome::raised);
            QCOMPARE(activeWindow(), back);
        }
    }

    // Window titles by the type of their property, as older X clients set them.
    void titleTypes_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("bytes"); // for UTF8_STRING and STRING
        QTest::addColumn<QString>("expected");
        QTest::newRow("UTF8_STRING") << "UTF8_STRING" << QByteArray("\xe7\xbb\x88\xe7\xab\xaf \xce\xb1")
                                     << QStringLiteral("终端 α");
        QTest::newRow("STRING with Latin-1 bytes") << "STRING"
                                                   << QByteArray("caf\xe9 \xdc"
                                                                 "ber")
                                                   << QStringLiteral("café Über");
        QTest::newRow("COMPOUND_TEXT with CJK")
            << "COMPOUND_TEXT" << QByteArray() << QStringLiteral("终端 甲 alpha");
        QTest::newRow("xterm's own title") << "" << QByteArray() << QStringLiteral("终端 乙 beta");
    }
    void titleTypes() {
        QFETCH(QString, type);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        // xclock takes the properties it is given (a client still starting up may write its own
        // title once more, so the property is set until the listing shows it); xterm writes its own
        // title as the issue saw it.
        const quint32 window =
            type.isEmpty() ? startClient("xterm", {"-title", expected}) : startClient("xclock", {});
        QVERIFY(window);
        const auto setTitle = [&] {
            if (type == QLatin1String("COMPOUND_TEXT")) {
                run("xprop", {"-id", hex(window), "-f", "WM_NAME", "8t", "-set", "WM_NAME", expected});
                QVERIFY(run("xprop", {"-id", hex(window), "WM_NAME"}).contains("COMPOUND_TEXT"));
            } else if (!type.isEmpty()) {
                setProperty(window, "WM_NAME", type.toLatin1(), bytes);
            }
        };
        const auto title = [&] {
            const std::optional<OpenWindowItem> item = find(listed(), window);
            return item ? item->displayTitle() : QString();
        };
        QTRY_VERIFY2(title() == expected || (setTitle(), false), qPrintable(title()));
        const QString reported = run(QCoreApplication::applicationDirPath() + "/../tolvane", {"windows"});
        QVERIFY2(reported.contains(expected), qPrintable(reported));
    }

    // WM_CLASS is read by its type too: a Latin-1 class names its owner right.
    void latin1WindowClass() {
        const quint32 window = startClient("xclock", {});
        QVERIFY(window);
        const auto owner = [&] {
            for (const RunningWindowOwner &candidate : server.runningWindowOwners())
                if (candidate.windowId == window) return candidate;
            return RunningWindowOwner();
        };
        QTRY_VERIFY2(
            owner().wmClassClass == QStringLiteral("Café") ||
                (setProperty(window, "WM_CLASS", "STRING", QByteArray("caf\xe9\0Caf\xe9\0", 10)), false),
            qPrintable(owner().wmClassClass));
        QCOMPARE(owner().wmClassName, QStringLiteral("café"));
    }

  private:
    // Sets a property with exact bytes, as a client of that type would write it.
    static void setProperty(quint32 window, const QByteArray &name, const QByteArray &type,
                            const QByteArray &value) {
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        const auto atom = [c](const QByteArray &atomName) {
            std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
                xcb_intern_atom_reply(
                    c, xcb_intern_atom(c, 0, uint16_t(atomName.size()), atomName.constData()), nullptr),
                &std::free);
            return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        };
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(name), atom(type), 8,
                            uint32_t(value.size()), value.constData());
        xcb_flush(c);
        xcb_disconnect(c);
    }

    static xcb_keycode_t spaceKeycode(xcb_connection_t *c) {
        const xcb_setup_t *setup = xcb_get_setup(c);
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
            xcb_get_keyboard_mapping_reply(
                c,
                xcb_get_keyboard_mapping(c, setup->min_keycode, setup->max_keycode - setup->min_keycode + 1),
                nullptr),
            &std::free);
        const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(map.get());
        for (int code = setup->min_keycode; code <= setup->max_keycode; ++code) {
            if (symbols[(code - setup->min_keycode) * map->keysyms_per_keycode] == 0x20)
                return xcb_keycode_t(code);
        }
        return 0;
    }
};

QTEST_MAIN(WindowSwitchingX11)
#include "WindowSwitchingX11.moc"
