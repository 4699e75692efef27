/*
 * Checks WindowCatalog from its static scan and title-enrichment functions up to the live
 * catalog's reload, search, refresh loop, trust flags and window switching, all run against
 * FakeWindowServer and FakeAccessibility. The pure functions scanWindows and
 * enrichTitlesWithAccessibility are called directly on hand-built ServerWindow lists. Fixture
 * shares its fakes with a catalog, so a test can change the server's answers between the catalog's
 * calls. Reload, focus and trust requests finish asynchronously through QFuture results and
 * signals, which the tests wait on with QTRY macros and QSignalSpy. Several tests also count fake
 * calls made on the main thread, to show that slow platform queries stay off it.
 */
#include "Services/WindowCatalog.h"
#include "FakeAccessibility.h"
#include "FakeWindowServer.h"
#include "Services/WindowSwitchRule.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// The catalog's own process id: scans drop windows owned by this pid.
constexpr qint64 selfPID = 4242;

// Member order matters: both fakes are initialised before the catalog that takes them, and the
// catalog is destroyed before them.
struct Fixture {
    std::shared_ptr<FakeWindowServer> server = std::make_shared<FakeWindowServer>();
    std::shared_ptr<FakeAccessibility> accessibility = std::make_shared<FakeAccessibility>();
    WindowCatalog catalog{server, accessibility, selfPID};

    // The spy is made before reload so that both isLoadingChanged emissions, loading starting and
    // then ending, are counted. reload(false) is the non-quiet kind that toggles isLoading.
    void load(const QList<ServerWindow> &windows) {
        server->setWindows(windows);
        QSignalSpy done(&catalog, &WindowCatalog::isLoadingChanged);
        catalog.reload(false);
        QTRY_COMPARE(done.count(), 2);
    }
};

// Maps items to their display titles so that whole lists can be compared in one line.
QStringList titles(const QList<OpenWindowItem> &items) {
    QStringList shown;
    for (const OpenWindowItem &item : items)
        shown.append(item.displayTitle());
    return shown;
}

// Builds an item with only the owner, the titles and the frame set. The default frame is an empty
// rectangle, meaning no size is known.
OpenWindowItem item(const QString &owner, const QString &cgTitle, const QString &axTitle,
                    QRectF bounds = {}) {
    OpenWindowItem made;
    made.ownerName = owner;
    made.cgTitle = cgTitle;
    made.axTitle = axTitle;
    made.bounds = bounds;
    return made;
}
} // namespace

class WindowCatalogTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Title is the trimmed server title if non-empty, else the trimmed accessibility title, else
    // empty. The display title then falls back to the owner and finally to a fixed placeholder.
    // hasRealTitle is true only when title is non-empty. The size label rounds each side: 99.5 ×
    // 60.4 shows as 100×60.
    void derivedValues_data() {
        QTest::addColumn<OpenWindowItem>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("displayTitle");
        QTest::addColumn<bool>("hasRealTitle");
        QTest::addColumn<QString>("sizeLabel");
        QTest::newRow("server title trimmed")
            << item("Term", "  build \n", "ax", QRectF(0, 0, 1440, 900)) << "build"
            << "build" << true << "1440×900";
        QTest::newRow("accessibility title") << item("Term", "", " ax ", QRectF(0, 0, 99.5, 60.4)) << "ax"
                                             << "ax" << true << "100×60";
        QTest::newRow("owner name") << item("Term", "   ", "", QRectF(0, 0, 80, 60)) << ""
                                    << "Term" << false << "80×60";
        // No frame: the size is unknown (Wayland tells none), so no size is shown.
        QTest::newRow("nothing") << item("", "", "") << ""
                                 << "未命名窗口" << false << "";
        // A frame 0.4 wide still counts as a frame and shows as 0×1. Only the default, sizeless
        // frame gives no label.
        QTest::newRow("a frame of odd width") << item("", "", "", QRectF(3, 4, 0.4, 1)) << ""
                                              << "未命名窗口" << false << "0×1";
    }
    void derivedValues() {
        QFETCH(OpenWindowItem, item);
        QFETCH(QString, title);
        QFETCH(QString, displayTitle);
        QFETCH(bool, hasRealTitle);
        QFETCH(QString, sizeLabel);
        QCOMPARE(item.title(), title);
        QCOMPARE(item.displayTitle(), displayTitle);
        QCOMPARE(item.hasRealTitle(), hasRealTitle);
        QCOMPARE(item.sizeLabel(), sizeLabel);
    }

    // Every row starts from window 7 of pid 100, owned by XTerm and titled shell, and changes one
    // field. The cut-offs it fixes are: alpha between 0.05 (dropped) and 0.06 (kept), a minimum
    // size of exactly 80 × 60 kept, and untitled Dock or panel windows dropped while a whitespace
    // title keeps them.
    void scanRules_data() {
        QTest::addColumn<ServerWindow>("window");
        QTest::addColumn<bool>("listed");
        // A generic lambda: it copies the base window, lets the row's callable change it and
        // returns the copy.
        const auto with = [](auto change) {
            ServerWindow window = serverWindow(7, 100, QStringLiteral("XTerm"), QStringLiteral("shell"));
            change(window);
            return window;
        };
        QTest::newRow("ordinary") << with([](ServerWindow &) {}) << true;
        QTest::newRow("no pid") << with([](ServerWindow &w) { w.ownerPID.reset(); }) << false;
        QTest::newRow("no layer") << with([](ServerWindow &w) { w.layer.reset(); }) << false;
        QTest::newRow("dock layer") << with([](ServerWindow &w) { w.layer = 1; }) << false;
        QTest::newRow("own window") << with([](ServerWindow &w) { w.ownerPID = qint32(selfPID); }) << false;
        QTest::newRow("alpha 0.05") << with([](ServerWindow &w) { w.alpha = 0.05; }) << false;
        QTest::newRow("alpha 0.06") << with([](ServerWindow &w) { w.alpha = 0.06; }) << true;
        QTest::newRow("exactly 80x60")
            << with([](ServerWindow &w) { w.bounds = QRectF(5, 5, 80, 60); }) << true;
        QTest::newRow("79.5 wide") << with([](ServerWindow &w) { w.bounds = QRectF(5, 5, 79.5, 600); })
                                   << false;
        QTest::newRow("59 high") << with([](ServerWindow &w) { w.bounds = QRectF(5, 5, 600, 59); }) << false;
        QTest::newRow("untitled Dock") << with([](ServerWindow &w) {
            w.ownerName = QStringLiteral("Dock");
            w.title.reset();
        }) << false;
        QTest::newRow("untitled panel") << with([](ServerWindow &w) {
            w.ownerName = QStringLiteral("Xfce4-panel");
            w.title = QString();
        }) << false;
        QTest::newRow("Dock titled with spaces") << with([](ServerWindow &w) {
            w.ownerName = QStringLiteral("Dock");
            w.title = QStringLiteral("  ");
        }) << true;
        QTest::newRow("untitled ordinary app") << with([](ServerWindow &w) { w.title.reset(); }) << true;
        // Wayland: owners go by app id, sizes are not told.
        const auto wayland = [](QString appId, QRectF bounds) {
            return [appId, bounds](ServerWindow &w) {
                w.ownerPID.reset();
                w.appId = appId;
                w.bounds = bounds;
            };
        };
        QTest::newRow("app id, size unknown") << with(wayland(QStringLiteral("foot"), QRectF())) << true;
        QTest::newRow("app id, tiny") << with(wayland(QStringLiteral("foot"), QRectF(0, 0, 10, 10))) << false;
        QTest::newRow("own app id") << with(wayland(QStringLiteral("tolvane-self"), QRectF())) << false;
        QTest::newRow("neither pid nor app id") << with(wayland(QString(), QRectF())) << false;
    }
    void scanRules() {
        QFETCH(ServerWindow, window);
        QFETCH(bool, listed);
        // Sets the app id that the scan treats as its own, which the own-app-id row relies on; it
        // is set before every row's scan.
        QGuiApplication::setDesktopFileName(QStringLiteral("tolvane-self"));
        const WindowCatalog::ScanResult result =
            WindowCatalog::scanWindows(QList<ServerWindow>{window}, selfPID);
        QCOMPARE(result.items.size(), listed ? 1 : 0);
        if (listed) {
            const OpenWindowItem &item = result.items.first();
            // The scan copies the window number into both id and windowNumber and never fills the
            // accessibility title itself.
            QCOMPARE(item.id, window.number);
            QCOMPARE(item.windowNumber, window.number);
            QCOMPARE(item.cgTitle, window.title.value_or(QString()));
            QCOMPARE(item.bounds, window.bounds);
            QVERIFY(item.axTitle.isEmpty());
        }
    }

    // The listed windows keep the server's order, with the tiny one removed. The nameless window
    // is kept and shown with the scan's unknown-owner placeholder.
    void scanKeepsOrderAndCountsDroppedTitles() {
        ServerWindow tiny =
            serverWindow(3, 100, QStringLiteral("XTerm"), QStringLiteral("tiny"), QRectF(0, 0, 10, 10));
        ServerWindow nameless = serverWindow(4, 100, QString(), std::nullopt);
        const WindowCatalog::ScanResult result =
            WindowCatalog::scanWindows(QList<ServerWindow>{serverWindow(1, 100, "B", "front"), tiny, nameless,
                                                           serverWindow(2, 101, "A", "back")},
                                       selfPID);
        QCOMPARE(titles(result.items), QStringList({"front", "未知应用", "back"}));
        QVERIFY(result.sawNamed);
        // sawNamed reports whether any window had a title, even one that the size rule then
        // dropped. An unreadable list, nullopt, yields no items.
        QVERIFY(WindowCatalog::scanWindows(QList<ServerWindow>{tiny}, selfPID).sawNamed);
        QVERIFY(!WindowCatalog::scanWindows(QList<ServerWindow>{nameless}, selfPID).sawNamed);
        QVERIFY(WindowCatalog::scanWindows(std::nullopt, selfPID).items.isEmpty());
    }

    void enrichmentMatchesBySizeAndNeverTwice() {
        FakeAccessibility accessibility;
        // Three accessible windows for pid 100. The untitled 800×600 entry must never be handed
        // out, even though its size fits.
        accessibility.setWindows(100, {{"Alpha", QRectF(0, 0, 400, 300)},
                                       {"", QRectF(0, 0, 800, 600)},
                                       {"Beta", QRectF(0, 0, 800, 600)}});
        // Windows 1–3 have no server title and are the only ones enriched. Window 4 keeps its own
        // title.
        QList<OpenWindowItem> items =
            WindowCatalog::scanWindows(QList<ServerWindow>{serverWindow(1, 100, "App", std::nullopt),
                                                           serverWindow(2, 100, "App", std::nullopt),
                                                           serverWindow(3, 100, "App", std::nullopt),
                                                           serverWindow(4, 100, "App", "titled")},
                                       selfPID)
                .items;
        items = WindowCatalog::enrichTitlesWithAccessibility(items, accessibility);
        // 800×600: "Beta" wins by size (50 + 9) over "Alpha" (10); then only "Alpha" is left.
        QCOMPARE(items[0].axTitle, QStringLiteral("Beta"));
        QCOMPARE(items[1].axTitle, QStringLiteral("Alpha"));
        QCOMPARE(items[2].axTitle, QString()); // more windows than accessible titles
        QCOMPARE(items[2].displayTitle(), QStringLiteral("App"));
        QCOMPARE(items[3].axTitle, QString()); // titled windows take no part
    }

    // Search is trimmed and case-insensitive and matches the owner name or the accessibility
    // title. Empty or space-only text shows every window in scan order.
    void filteredWindows_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty") << "" << QStringList{"Build log", "mail", "Editor"};
        QTest::newRow("only spaces") << "   " << QStringList{"Build log", "mail", "Editor"};
        QTest::newRow("owner in capitals, padded") << "  XTERM " << QStringList{"Build log"};
        QTest::newRow("accessibility title") << "mai" << QStringList{"mail"};
        QTest::newRow("no match") << "zzz" << QStringList{};
    }
    void filteredWindows() {
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        Fixture f;
        f.accessibility->setTrusted(true);
        // The Thunder window (pid 101) has no server title, so its "mail" title can come only from
        // accessibility enrichment, which needs the trust set on the line before.
        f.accessibility->setWindows(101, {{"mail", std::nullopt}});
        f.load({serverWindow(1, 100, "xterm", "Build log"), serverWindow(2, 101, "Thunder", std::nullopt),
                serverWindow(3, 102, "Code", "Editor")});
        QSignalSpy filtered(&f.catalog, &WindowCatalog::filteredWindowsChanged);
        f.catalog.setSearchText(search);
        QCOMPARE(titles(f.catalog.filteredWindows()), shown);
        // The filter signal fires once for any change of the text, even spaces that filter
        // nothing. Setting the unchanged empty text fires none.
        QCOMPARE(filtered.count(), search.isEmpty() ? 0 : 1);
    }

    // A readable scan publishes all three trust flags as true.
    void reloadPublishesFlagsAndLoading() {
        Fixture f;
        f.accessibility->setTrusted(true);
        QSignalSpy loading(&f.catalog, &WindowCatalog::isLoadingChanged);
        f.server->setWindows(QList<ServerWindow>{serverWindow(1, 100, "xterm", "one")});
        f.catalog.reload(false);
        QTRY_COMPARE(loading.count(), 2);
        QVERIFY(!f.catalog.isLoading());
        QCOMPARE(f.catalog.windows().size(), 1);
        QVERIFY(f.catalog.isAccessibilityTrusted());
        QVERIFY(f.catalog.isScreenCaptureTrusted());
        QVERIFY(f.catalog.canReadCGWindowNames());

        // An unreadable list empties the catalog and clears the screen-capture flag and the names
        // flag. reload(true) still emits windowsChanged.
        f.server->setWindows(std::nullopt); // the list became unreadable
        QSignalSpy windows(&f.catalog, &WindowCatalog::windowsChanged);
        f.catalog.reload(true);
        QTRY_COMPARE(windows.count(), 1);
        QVERIFY(f.catalog.windows().isEmpty());
        QVERIFY(!f.catalog.isScreenCaptureTrusted());
        QVERIFY(!f.catalog.canReadCGWindowNames());
        QCOMPARE(loading.count(), 2); // a quiet reload leaves isLoading alone
    }

    // start runs repeated scans, at least two within six seconds. After stop, a changed list
    // brings no windowsChanged for 3.5 seconds and the scan count stays put.
    void refreshLoopRescansAndStops() {
        Fixture f;
        f.catalog.start();
        QTRY_VERIFY_WITH_TIMEOUT(f.server->scanCount() >= 2, 6000);
        f.catalog.stop();
        const int scans = f.server->scanCount();
        QSignalSpy windows(&f.catalog, &WindowCatalog::windowsChanged);
        f.server->setWindows(QList<ServerWindow>{serverWindow(1, 100, "xterm", "one")});
        QVERIFY(!windows.wait(3500)); // a stopped loop scans no more
        QCOMPARE(f.server->scanCount(), scans);
    }

    void switchRule_data() {
        // The chosen window is 10; 11 is its modal dialog, 12 a dialog of that dialog, 20 another window.
        QTest::addColumn<quint32>("active");
        QTest::addColumn<QList<quint32>>("activeOwners");
        QTest::addColumn<bool>("takesFocus");
        QTest::addColumn<quint32>("top"); // 0: not read
        QTest::addColumn<QList<quint32>>("topOwners");
        QTest::addColumn<bool>("switched");
        using Ids = QList<quint32>;
        // Switched means window 10 is active or among the active window's owners. When the window
        // does not take focus, being on top, or owning the top window, also counts.
        QTest::newRow("the window is active") << 10u << Ids{} << true << 0u << Ids{} << true;
        QTest::newRow("its modal dialog is") << 11u << Ids{10} << true << 0u << Ids{} << true;
        QTest::newRow("a dialog of its dialog is") << 12u << Ids{11, 10} << true << 0u << Ids{} << true;
        QTest::newRow("another window stays active") << 20u << Ids{} << true << 0u << Ids{} << false;
        QTest::newRow("another's dialog is active") << 21u << Ids{20} << true << 0u << Ids{} << false;
        QTest::newRow("no input, raised to the top") << 20u << Ids{} << false << 10u << Ids{} << true;
        QTest::newRow("no input, its dialog on top") << 20u << Ids{} << false << 11u << Ids{10} << true;
        QTest::newRow("no input, left below") << 20u << Ids{} << false << 20u << Ids{} << false;
        QTest::newRow("no input, nothing active") << 0u << Ids{} << false << 10u << Ids{} << true;
        // A window that takes the focus but did not get it is not switched to, whatever is on top.
        QTest::newRow("takes focus, on top, not active") << 20u << Ids{} << true << 10u << Ids{} << false;
    }
    void switchRule() {
        QFETCH(quint32, active);
        QFETCH(QList<quint32>, activeOwners);
        QFETCH(bool, takesFocus);
        QFETCH(quint32, top);
        QFETCH(QList<quint32>, topOwners);
        QFETCH(bool, switched);
        ActivationFacts facts;
        // A zero id leaves the optional unset rather than storing window 0.
        if (active) facts.activeWindow = active;
        facts.activeOwners = activeOwners;
        facts.takesFocus = takesFocus;
        if (top) facts.topWindow = top;
        facts.topOwners = topOwners;
        QCOMPARE(WindowSwitchRule::switched(10, facts), switched);
    }

    // Each row sets which windows still exist, whether accessibility is trusted and whether the
    // window manager refuses. It then checks the outcome, which window was activated and the
    // message left behind.
    void focusOutcomes_data() {
        QTest::addColumn<bool>("processAlive");
        QTest::addColumn<bool>("windowAlive");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<bool>("refuses");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<quint32>("activated");
        QTest::addColumn<QString>("message");
        // The window id names the window exactly: no accessibility is needed, and none is used.
        QTest::newRow("exact, accessibility on")
            << true << true << true << false << int(WindowFocusResult::Outcome::raised) << 2u << "";
        QTest::newRow("exact, accessibility off")
            << true << true << false << false << int(WindowFocusResult::Outcome::raised) << 2u << "";
        QTest::newRow("window closed: its application's front-most one")
            << true << false << true << false << int(WindowFocusResult::Outcome::activatedWithoutMatch) << 3u
            << "已激活 Editor，未能精确匹配到该窗口";
        QTest::newRow("window manager refuses")
            << true << true << false << true << int(WindowFocusResult::Outcome::refused) << 2u
            << "未能切换到 Editor 的窗口：窗口管理器没有激活它";
        QTest::newRow("process gone")
            << false << false << true << false << int(WindowFocusResult::Outcome::failed) << 0u
            << "无法唤起：进程已退出";
    }
    // The same outcomes whether the switch runs on the main thread (X11) or off it (Wayland).
    void focusOutcomes() {
        QFETCH(bool, processAlive);
        QFETCH(bool, windowAlive);
        QFETCH(bool, trusted);
        QFETCH(bool, refuses);
        QFETCH(int, outcome);
        QFETCH(quint32, activated);
        QFETCH(QString, message);
        // Every row runs twice with a fresh Fixture, once with switch calls on the main thread and
        // once off it.
        for (const bool offMainThread : {false, true}) {
            Fixture f;
            f.server->setSwitchesOffMainThread(offMainThread);
            f.accessibility->setTrusted(trusted);
            // The same title and size twice: only the id tells them apart.
            f.accessibility->setWindows(
                100, {{"notes.txt", QRectF(0, 0, 800, 600)}, {"notes.txt", QRectF(0, 0, 800, 600)}});
            f.load({serverWindow(1, 101, "Other", "front"), serverWindow(3, 100, "Editor", "notes.txt"),
                    serverWindow(2, 100, "Editor", "notes.txt")});
            // The catalog keeps server order 1, 3, 2, so index 2 is window 2, the second of
            // Editor's two identical windows.
            const OpenWindowItem chosen = f.catalog.windows().at(2);
            QList<ServerWindow> now{serverWindow(1, 101, "Other", "front")};
            // processAlive keeps Editor's other window, 3. That is the window activated when
            // window 2 is gone, as the fallback to the application's front-most window.
            if (processAlive) now.append(serverWindow(3, 100, "Editor", "notes.txt"));
            if (windowAlive) now.append(serverWindow(2, 100, "Editor", "notes.txt"));
            f.server->setWindows(now);
            f.server->setRefusesActivation(refuses);
            QFuture<WindowFocusResult> result = f.catalog.focus(chosen);
            // Allows twice the activation limit, so that a refusal, which is judged only after
            // waiting, can still finish in time.
            QTRY_VERIFY_WITH_TIMEOUT(result.isFinished(), 2 * WindowCatalog::activationLimitMs);
            QCOMPARE(int(result.result().outcome), outcome);
            QCOMPARE(f.catalog.lastFocusMessage().value_or(QString()), message);
            if (activated == 0)
                QVERIFY(f.server->activated().isEmpty());
            else
                QCOMPARE(f.server->activated(), QList<quint32>{activated});
            QCOMPARE(f.accessibility->mainThreadCalls(), 0);
            // Accessibility is never called on the main thread in any row. Switch calls avoid the
            // main thread only in the off-main-thread run.
            QCOMPARE(f.server->switchCallsOnMainThread() == 0, offMainThread);
        }
    }

    // A compositor that takes its time holds up the switch, never the main thread: the event loop
    // runs while the request and every check of it wait for their answers.
    void aSlowCompositorNeverBlocksTheMainThread() {
        Fixture f;
        f.server->setSwitchesOffMainThread(true);
        f.load({serverWindow(1, 100, "Editor", "one"), serverWindow(2, 101, "Term", "two")});
        // Each compositor answer takes 150 ms, while a 5 ms timer counts turns of the event loop.
        f.server->setSwitchCallDelay(150);
        int ticks = 0;
        QTimer tick;
        tick.setInterval(5);
        connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start();
        QFuture<WindowFocusResult> result = f.catalog.focus(f.catalog.windows().at(1));
        // No tick has run yet, so focus returns without spinning the event loop itself.
        QCOMPARE(ticks, 0);
        QVERIFY(!result.isFinished());
        // The owners, the activation and at least one check: three slow answers, the loop turning meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(result.isFinished(), 4 * WindowCatalog::activationLimitMs);
        QCOMPARE(result.result().outcome, WindowFocusResult::Outcome::raised);
        // Three answers take at least 450 ms. A free loop ticks far more than five times in that
        // span, so the threshold only rules out a blocked loop.
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
        QCOMPARE(f.server->switchCallsOnMainThread(), 0);
    }

    // The refused switch leaves a message. The exact raise that follows must clear it with exactly
    // one change signal.
    void anExactSwitchClearsAnEarlierMessage() {
        Fixture f;
        f.load({serverWindow(2, 100, "Editor", "notes.txt")});
        f.server->setRefusesActivation(true);
        QFuture<WindowFocusResult> refused = f.catalog.focus(f.catalog.windows().at(0));
        QTRY_VERIFY_WITH_TIMEOUT(refused.isFinished(), 2 * WindowCatalog::activationLimitMs);
        QVERIFY(f.catalog.lastFocusMessage().has_value());
        f.server->setRefusesActivation(false);
        QSignalSpy message(&f.catalog, &WindowCatalog::lastFocusMessageChanged);
        QFuture<WindowFocusResult> raised = f.catalog.focus(f.catalog.windows().at(0));
        QTRY_VERIFY(raised.isFinished());
        QCOMPARE(raised.result().outcome, WindowFocusResult::Outcome::raised);
        QVERIFY(!f.catalog.lastFocusMessage().has_value());
        QCOMPARE(message.count(), 1);
    }

    void aNewerSwitchOrAClearEndsAWaitingOne() {
        Fixture f;
        f.load({serverWindow(1, 100, "Editor", "one"), serverWindow(2, 101, "Term", "two")});
        f.server->setRefusesActivation(true);
        QFuture<WindowFocusResult> older = f.catalog.focus(f.catalog.windows().at(0));
        f.server->setRefusesActivation(false);
        QFuture<WindowFocusResult> newer = f.catalog.focus(f.catalog.windows().at(1));
        // Starting a new switch cancels the one still waiting, so the older refusal never sets a
        // message.
        QVERIFY(older.isCanceled());
        QTRY_VERIFY(newer.isFinished());
        QCOMPARE(newer.result().outcome, WindowFocusResult::Outcome::raised);
        QVERIFY(!f.catalog.lastFocusMessage()); // the older one never speaks

        // Leaving the page clears the message, and a switch still waiting keeps quiet.
        f.server->setRefusesActivation(true);
        QFuture<WindowFocusResult> waiting = f.catalog.focus(f.catalog.windows().at(0));
        // Clearing the message also cancels the pending switch, so a late refusal cannot bring a
        // message back.
        f.catalog.clearLastFocusMessage();
        QVERIFY(waiting.isCanceled());
        QVERIFY(!f.catalog.lastFocusMessage());
    }

    // Screen-capture trust is readable at once, before any scan. Accessibility trust starts
    // unknown and is settled in the background with no main-thread calls. The spy attaches after
    // construction, so it sees at most the single change from unknown to granted.
    void trustFlagsAreReadAtConstruction() {
        auto server = std::make_shared<FakeWindowServer>();
        auto accessibility = std::make_shared<FakeAccessibility>();
        accessibility->setTrusted(true);
        WindowCatalog catalog(server, accessibility, selfPID);
        QVERIFY(catalog.isScreenCaptureTrusted()); // no scan needed
        QSignalSpy trusted(&catalog, &WindowCatalog::isAccessibilityTrustedChanged);
        QTRY_VERIFY(catalog.isAccessibilityTrustKnown());
        QVERIFY(catalog.isAccessibilityTrusted());
        QVERIFY(trusted.count() <= 1); // from unknown straight to granted (it may be known already)
        QCOMPARE(server->scanCount(), 0);
        QCOMPARE(accessibility->mainThreadCalls(), 0);
    }

    // load used the first scan, so the held scan is the second and the scan count of 2 shows it
    // has started. The newer reload finishes first. When the held scan is released, its stale
    // result is thrown away without a windowsChanged signal.
    void anOlderScanFinishingLastIsDropped() {
        Fixture f;
        f.load({serverWindow(1, 100, "xterm", "old")});
        f.server->holdNextScan();
        QFuture<void> older = f.catalog.reload(true); // reads "old" and waits
        QTRY_COMPARE(f.server->scanCount(), 2);
        f.server->setWindows(QList<ServerWindow>{serverWindow(2, 100, "xterm", "new")});
        QFuture<void> newer = f.catalog.reload(true);
        QTRY_VERIFY(newer.isFinished());
        QCOMPARE(titles(f.catalog.windows()), QStringList{"new"});
        QSignalSpy changed(&f.catalog, &WindowCatalog::windowsChanged);
        f.server->releaseHeldScan();
        QTRY_VERIFY(older.isFinished());
        QCOMPARE(titles(f.catalog.windows()), QStringList{"new"});
        QCOMPARE(changed.count(), 0);
    }

    // Granting accessibility trust emits one change and then reloads once, finishing with loading
    // off. The screen-capture request sets its flag before returning and triggers a second scan.
    void permissionRequestsRecordAndReload() {
        Fixture f;
        QTRY_VERIFY(f.catalog.isAccessibilityTrustKnown());
        QSignalSpy trusted(&f.catalog, &WindowCatalog::isAccessibilityTrustedChanged);
        f.catalog.requestAccessibilityTrust(); // in the background: D-Bus may be slow
        QTRY_VERIFY(f.catalog.isAccessibilityTrusted());
        QCOMPARE(trusted.count(), 1);
        QTRY_COMPARE(f.server->scanCount(), 1);
        QTRY_VERIFY(!f.catalog.isLoading());
        QCOMPARE(f.accessibility->mainThreadCalls(), 0);
        f.catalog.requestScreenCaptureTrust();
        QVERIFY(f.catalog.isScreenCaptureTrusted());
        QTRY_COMPARE(f.server->scanCount(), 2);
    }
};

// Runs under a QCoreApplication; setDesktopFileName is static and works without a GUI application
// object.
QTEST_GUILESS_MAIN(WindowCatalogTest)
#include "WindowCatalogTest.moc"
