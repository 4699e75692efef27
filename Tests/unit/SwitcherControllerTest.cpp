/*
 * Tests SwitcherController and SwitcherKeyboardHook against a fake hot key, fake window server and
 * fake accessibility back end. Fixture loads a catalog of numbered windows, waits until they are
 * all present and only then attaches it to the switcher. Bare leaves the switcher without a
 * catalog. Data-driven cases cover selection wrapping and clamping, which keys the hook swallows
 * and which window each key activates, what summon clears and posts, and when the global hot key
 * counts as armed. Keys reach the hook either through handleKey directly or through real widget
 * delivery between start and stop.
 */
#include "Services/SwitcherController.h"
#include "FakeAccessibility.h"
#include "FakeGlobalHotKey.h"
#include "FakeWindowServer.h"
#include "Services/AppNotifications.h"
#include "Views/Pages/Windows/SwitcherKeyboardHook.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {
// A switcher without a window catalog.
struct Bare {
    // The hot key centre takes ownership of the fake, so Bare keeps no pointer to it.
    HotKeyCenter hotKeys{std::make_unique<FakeGlobalHotKey>()};
    AppNotifications notifications;
    SwitcherController switcher{hotKeys, notifications};
};

struct Fixture {
    std::shared_ptr<FakeWindowServer> server = std::make_shared<FakeWindowServer>();
    // The raw pointer stays usable after ownership passes to hotKeys, so tests can set its status
    // and call press; it must be declared before hotKeys, which is built from it.
    FakeGlobalHotKey *key = new FakeGlobalHotKey;
    HotKeyCenter hotKeys{std::unique_ptr<GlobalHotKey>(key)};
    AppNotifications notifications;
    WindowCatalog catalog{server, std::make_shared<FakeAccessibility>(), 1};
    SwitcherController switcher{hotKeys, notifications};

    explicit Fixture(int windowCount = 5) {
        QList<ServerWindow> windows;
        for (int n = 1; n <= windowCount; ++n)
            windows.append(
                serverWindow(quint32(n), 100 + n, QStringLiteral("App"), QStringLiteral("window %1").arg(n)));
        server->setWindows(windows);
        catalog.reload(true);
        // The catalog may fill after reload returns, so the fixture waits until all windows are
        // listed before handing the catalog to the switcher.
        QTRY_COMPARE(catalog.windows().size(), windowCount);
        switcher.setWindowCatalog(&catalog);
    }
};

// A top-level window that records the key presses that reach it.
// A focused widget, in a top-level widget, that records the key presses reaching it.
class KeyRecorder : public QWidget {
  public:
    explicit KeyRecorder(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    QList<int> keys;

  protected:
    void keyPressEvent(QKeyEvent *event) override {
        keys.append(event->key());
        event->ignore(); // hand it on to the parent, as most widgets do with keys they do not use
    }
};
} // namespace

class SwitcherControllerTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void moveSelectionWraps_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");
        // Moving wraps around the list: from 0, a delta of -1 with five rows lands on 4.
        QTest::newRow("up on the first row") << 0 << -1 << 5 << 4;
        QTest::newRow("down on the last row") << 4 << 1 << 5 << 0;
        QTest::newRow("down in the middle") << 2 << 1 << 5 << 3;
        // With no rows, moving leaves the index where it was, at 2.
        QTest::newRow("empty list") << 2 << 1 << 0 << 2;
    }
    void moveSelectionWraps() {
        QFETCH(int, start);
        QFETCH(int, delta);
        QFETCH(int, count);
        Bare bare;
        SwitcherController &switcher = bare.switcher;
        switcher.setSelectedIndex(start);
        switcher.moveSelection(delta, count);
        QTEST(switcher.selectedIndex(), "expected");
    }

    void clampSelection_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");
        // Clamping pins the index into 0..count-1: 7 with three rows becomes 2, and -1 becomes 0.
        QTest::newRow("beyond the end") << 7 << 3 << 2;
        QTest::newRow("negative") << -1 << 3 << 0;
        // An empty list clamps to 0, whereas moveSelection would have kept the old index.
        QTest::newRow("empty list") << 3 << 0 << 0;
        QTest::newRow("inside") << 1 << 3 << 1;
    }
    void clampSelection() {
        QFETCH(int, start);
        QFETCH(int, count);
        Bare bare;
        SwitcherController &switcher = bare.switcher;
        switcher.setSelectedIndex(start);
        switcher.clampSelection(count);
        QTEST(switcher.selectedIndex(), "expected");
    }

    void keys_data() {
        QTest::addColumn<int>("windowCount");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("swallowed");
        QTest::addColumn<int>("selected");
        QTest::addColumn<quint32>("focused"); // window number, 0 for none
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, keypad = Qt::KeypadModifier;
        // Ctrl plus a digit picks a 1-based slot: Ctrl+3 selects index 2 and activates window 3.
        // Ctrl+7 on five rows is swallowed but changes nothing, and the keypad modifier is
        // accepted alongside Ctrl.
        QTest::newRow("Ctrl+3 of five") << 5 << 0 << int(Qt::Key_3) << ctrl << true << 2 << 3u;
        QTest::newRow("Ctrl+7 of five") << 5 << 1 << int(Qt::Key_7) << ctrl << true << 1 << 0u;
        QTest::newRow("keypad Ctrl+2") << 5 << 0 << int(Qt::Key_2) << (ctrl | keypad) << true << 1 << 2u;
        // Adding Shift, or using the digit 0, lets the key through untouched.
        QTest::newRow("Shift+Ctrl+1") << 5 << 0 << int(Qt::Key_1) << (ctrl | shift) << false << 0 << 0u;
        QTest::newRow("Ctrl+0") << 5 << 0 << int(Qt::Key_0) << ctrl << false << 0 << 0u;
        // The arrows wrap as moveSelection does; Shift+Down passes through.
        QTest::newRow("up on the first") << 5 << 0 << int(Qt::Key_Up) << 0 << true << 4 << 0u;
        QTest::newRow("down on the last") << 5 << 4 << int(Qt::Key_Down) << keypad << true << 0 << 0u;
        QTest::newRow("Shift+Down") << 5 << 1 << int(Qt::Key_Down) << shift << false << 1 << 0u;
        // Return activates the selected row, here index 1, which is window 2.
        QTest::newRow("Return") << 5 << 1 << int(Qt::Key_Return) << 0 << true << 1 << 2u;
        QTest::newRow("Shift+Enter") << 5 << 0 << int(Qt::Key_Enter) << shift << true << 0 << 1u;
        // The index of 6 is clamped to 2 in the three-row list before activation, so window 3 is
        // switched to.
        QTest::newRow("Return after the list shrank")
            << 3 << 6 << int(Qt::Key_Return) << 0 << true << 2 << 3u;
        // With no windows, Return is not swallowed and nothing is activated.
        QTest::newRow("Return without windows") << 0 << 0 << int(Qt::Key_Return) << 0 << false << 0 << 0u;
        QTest::newRow("a letter") << 5 << 1 << int(Qt::Key_A) << 0 << false << 1 << 0u;
    }
    void keys() {
        QFETCH(int, windowCount);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(quint32, focused);
        Fixture f(windowCount);
        SwitcherKeyboardHook hook(f.switcher, f.catalog);
        f.switcher.setSelectedIndex(start);
        QTEST(hook.handleKey(key, Qt::KeyboardModifiers(modifiers)), "swallowed");
        QTEST(f.switcher.selectedIndex(), "selected");
        // The fake server records each activation request, so a row expects exactly one window or
        // none.
        QCOMPARE(f.server->activated(), focused ? QList<quint32>{focused} : QList<quint32>{});
    }

    void escapeClearsSearchAndSelectsFirst() {
        Fixture f;
        SwitcherKeyboardHook hook(f.switcher, f.catalog);
        f.catalog.setSearchText(QStringLiteral("window"));
        f.switcher.setSelectedIndex(3);
        // Escape is swallowed, empties the search and returns the selection to the first row.
        QVERIFY(hook.handleKey(Qt::Key_Escape, Qt::NoModifier));
        QCOMPARE(f.catalog.searchText(), QString());
        QCOMPARE(f.switcher.selectedIndex(), 0);
    }

    void slotsFollowTheSearch() {
        Fixture f;
        SwitcherKeyboardHook hook(f.switcher, f.catalog);
        // The search matches without regard to case, and slot 1 then refers to the first row of
        // the filtered list, window 4.
        f.catalog.setSearchText(QStringLiteral("WINDOW 4"));
        QVERIFY(hook.handleKey(Qt::Key_1, Qt::ControlModifier));
        QCOMPARE(f.server->activated(), QList<quint32>{4});
    }

    // Keys arrive through the top-level window (the real path) or straight at a widget (QTest).
    void monitorSeesKeysFirstWhileStarted_data() {
        QTest::addColumn<bool>("throughWindow");
        QTest::newRow("through the window") << true;
        QTest::newRow("straight to the widget") << false;
    }
    // Between start and stop, the hook consumes the keys it handles before the focused widget sees
    // them, while other keys still reach the widget; after stop, every key reaches the widget.
    void monitorSeesKeysFirstWhileStarted() {
        QFETCH(bool, throughWindow);
        Fixture f;
        SwitcherKeyboardHook hook(f.switcher, f.catalog);
        QWidget window;
        auto *focused = new KeyRecorder(&window);
        window.show();
        // The window must be exposed before focus and key delivery through its window handle work.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        focused->setFocus();
        const auto press = [&](Qt::Key key) {
            if (throughWindow)
                QTest::keyClick(window.windowHandle(), key);
            else
                QTest::keyClick(focused, key);
        };
        hook.start();
        // Down moves from 0 to 1, A passes through, and Return activates window 2.
        press(Qt::Key_Down);
        press(Qt::Key_A);
        press(Qt::Key_Return);
        QCOMPARE(f.switcher.selectedIndex(), 1);            // one press, one move
        QCOMPARE(f.server->activated(), QList<quint32>{2}); // one Return, one switch
        QCOMPARE(focused->keys, QList<int>{Qt::Key_A});     // the arrow and Return were swallowed
        hook.stop();
        // After stop this Down reaches the recorder, and the selection stays at 1.
        press(Qt::Key_Down);
        QCOMPARE(f.switcher.selectedIndex(), 1);
        QCOMPARE(focused->keys, QList<int>({Qt::Key_A, Qt::Key_Down}));
    }

    void summonClearsSearchRescansAndNotifies() {
        Fixture f;
        f.catalog.setSearchText(QStringLiteral("window 2"));
        f.switcher.setSelectedIndex(3);
        QStringList posted;
        QObject observer;
        connect(&f.notifications, &AppNotifications::halvexSummonSwitcher, &observer,
                [&] { posted << "summon"; });
        connect(&f.notifications, &AppNotifications::halvexFocusWindowSearch, &observer,
                [&] { posted << "focus"; });
        // The baseline is read after the fixture's own reload, so only the scan caused by summon
        // is counted.
        const int scans = f.server->scanCount();
        QSignalSpy loading(&f.catalog, &WindowCatalog::isLoadingChanged);
        f.switcher.summon();
        QCOMPARE(f.catalog.searchText(), QString());
        QCOMPARE(f.switcher.selectedIndex(), 0);
        // The notifications may arrive after summon returns, so this waits for them.
        QTRY_COMPARE(posted, QStringList({"summon", "focus"}));
        QCOMPARE(f.server->scanCount(), scans + 1);
        QCOMPARE(loading.count(), 2); // a full, visible reload came first
    }

    void summonWithoutCatalogStillNotifies() {
        Bare bare;
        SwitcherController &switcher = bare.switcher;
        QSignalSpy summoned(&bare.notifications, &AppNotifications::halvexSummonSwitcher);
        switcher.summon();
        QCOMPARE(summoned.count(), 1);
        // Without a catalog there is nothing to activate, and both activation calls report
        // failure.
        QVERIFY(!switcher.activateSelected());
        QVERIFY(!switcher.activateSlot(1));
    }

    void armedOnlyWhenRegistered_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("registered") << 0;
        // Any non-zero status stands for a refused registration.
        QTest::newRow("refused by the X server") << 10;
    }
    void armedOnlyWhenRegistered() {
        QFETCH(int, status);
        Fixture f;
        // The status is set before installHotKey so that the registration sees it, and the
        // expected warning carries the same number.
        f.key->status = status;
        if (status != 0)
            QTest::ignoreMessage(
                QtWarningMsg,
                qPrintable(QStringLiteral("Tolvane: RegisterEventHotKey failed %1").arg(status)));
        QSignalSpy armed(&f.switcher, &SwitcherController::isArmedChanged);
        f.switcher.installHotKey();
        QCOMPARE(f.switcher.isArmed(), status == 0);
        QCOMPARE(armed.count(), status == 0 ? 1 : 0);
        // The fake's press reports true only while the key is registered.
        QCOMPARE(f.key->press(), status == 0);
    }

    void hotKeyPressSummonsAfterTheKeyEvent() {
        Fixture f;
        f.switcher.installHotKey();
        QSignalSpy summoned(&f.notifications, &AppNotifications::halvexSummonSwitcher);
        QVERIFY(f.key->press());
        // The summon is deferred to a later event loop turn, which summoned.wait() then lets run.
        QCOMPARE(summoned.count(), 0); // never inside the key event itself
        QVERIFY(summoned.wait());
        f.switcher.uninstallHotKey();
        QVERIFY(!f.switcher.isArmed());
        // After uninstalling, the switcher is disarmed and a press no longer fires.
        QVERIFY(!f.key->press());
    }
};

QTEST_MAIN(SwitcherControllerTest)
#include "SwitcherControllerTest.moc"
