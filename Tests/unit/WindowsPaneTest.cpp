/*
 * Drives WindowsPane through fakes. A FakeWindowServer supplies the window list, WindowCatalog
 * scans it, SwitcherController holds the selected index that the pane mirrors, and IconLoader
 * fetches icons from a FakeIconSource that can be held back. Each test builds a Fixture first,
 * since the pane reads the already scanned catalog when it is constructed. A test then either
 * changes the fake server and reloads, or calls the switcher directly, and checks the cards,
 * banners, hint bar and the fake server's activations. Tests that send keys or mouse clicks show
 * the pane and wait for it to be exposed first.
 */
#include "Views/Pages/Windows/WindowsPane.h"
#include "FakeAccessibility.h"
#include "FakeGlobalHotKey.h"
#include "FakeIconSource.h"
#include "FakeWindowServer.h"
#include "Services/AppNotifications.h"
#include "Services/IconLoader.h"
#include "Services/MotionGate.h"
#include "Services/SwitcherController.h"
#include "Services/WindowCatalog.h"
#include "Views/Kit/AdaptiveGridScroll.h"
#include "Views/Kit/EmptyStateView.h"
#include "Views/Kit/PlainToolTip.h"
#include "Views/Pages/Windows/AccessibilityBanner.h"
#include "Views/Pages/Windows/SwitcherHintBar.h"
#include "Views/Pages/Windows/TitlePermissionBanner.h"
#include "Views/Pages/Windows/WindowCard.h"
#include "Views/Pages/Windows/WindowListBanner.h"

#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

// The windows page: cards and slots, the selection following the switcher, keeping it in range,
// the keys while the page is shown, clicks, banners and the empty state.
class WindowsPaneTest : public QObject {
    Q_OBJECT

    struct Fixture {
        // Shared with the catalog, so setWindows on this server changes what the next reload sees.
        std::shared_ptr<FakeWindowServer> server = std::make_shared<FakeWindowServer>();
        std::shared_ptr<FakeAccessibility> accessibility = std::make_shared<FakeAccessibility>();
        // Created only in the constructor body, after the fakes have their trust flag and windows.
        std::unique_ptr<WindowCatalog> catalog;
        HotKeyCenter hotKeys{std::make_unique<FakeGlobalHotKey>()};
        AppNotifications notifications;
        MotionGate gate;
        // Declared after hotKeys and notifications because it is built from references to both,
        // and members initialise in declaration order.
        SwitcherController switcher{hotKeys, notifications};
        std::shared_ptr<FakeIconSource> iconSource = std::make_shared<FakeIconSource>();
        // Likewise depends on iconSource being declared, and so constructed, above it.
        IconLoader icons{iconSource};

        // trusted sets the fake accessibility grant before the catalog that reads it exists. The
        // first reload happens here, so every test starts from a scanned list.
        explicit Fixture(int count, bool trusted = true) {
            accessibility->setTrusted(trusted);
            setWindows(count);
            catalog = std::make_unique<WindowCatalog>(server, accessibility, 1);
            switcher.setWindowCatalog(catalog.get());
            reload();
        }
        // Example: count 5 gives windows 100 to 104, owned by processes 500 to 504, named App0 to
        // App4 with titles "window 0" to "window 4". Their icons are app-icon-0, 0, 1, 1, 2,
        // because i / 2 truncates.
        void setWindows(int count) {
            QList<ServerWindow> windows;
            for (int i = 0; i < count; ++i) {
                windows.append(serverWindow(quint32(100 + i), 500 + i, QStringLiteral("App%1").arg(i),
                                            QStringLiteral("window %1").arg(i)));
                // Two windows to each application icon.
                windows.last().ownerIconName = QStringLiteral("app-icon-%1").arg(i / 2);
            }
            // Only changes the fake; the catalog sees the new list at the next reload.
            server->setWindows(windows);
        }
        void reload() {
            // The returned future tracks the scan. QTRY_VERIFY runs the event loop until it
            // finishes, up to the default timeout.
            const QFuture<void> done = catalog->reload(true);
            QTRY_VERIFY(done.isFinished());
        }
    };

    // Collects every card position that reports itself selected, so a test can tell exactly one
    // selected card from none or several.
    static QList<int> selectedPositions(const WindowsPane &pane) {
        QList<int> positions;
        const QList<WindowCard *> cards = pane.cards();
        for (int p = 0; p < cards.size(); ++p)
            if (cards.at(p)->isSelected()) positions.append(p);
        return positions;
    }

  private Q_SLOTS:
    void slotsForTheFirstNineCards();
    void selectionFollowsTheSwitcher();
    void searchSelectsTheFirstCardAgain();
    void rescanKeepsSelectionOnTheList();
    void rescanKeepsSelectionOnItsWindow();
    void keysRouteOnlyWhileShown_data();
    void keysRouteOnlyWhileShown();
    void clickSelectsThenFocuses();
    void goneProcessLeavesTheFocusMessage();
    void bannerRule_data();
    void bannerRule();
    void emptyStateTexts_data();
    void emptyStateTexts();
    void longListScrollsTheSelectionIntoView();
    void noWindowListSaysWhyForTheSession_data();
    void noWindowListSaysWhyForTheSession();
    void hintsNameAltSpaceOnlyWhileBound();
    void cardsShowAPlaceholderUntilTheirIconArrives();
};

void WindowsPaneTest::slotsForTheFirstNineCards() {
    Fixture fixture(12);
    WindowsPane pane(*fixture.catalog, fixture.switcher, fixture.notifications, fixture.gate, fixture.icons);
    const QList<WindowCard *> cards = pane.cards();
    QCOMPARE(cards.size(), 12);
    for (int p = 0; p < 12; ++p) {
        // Positions 0 to 8 get slots 1 to 9 and a Ctrl+N mark; positions 9 to 11 get no slot and
        // an empty mark.
        QCOMPARE(cards.at(p)->slot(), p < 9 ? std::optional<int>(p + 1) : std::nullopt);
        QCOMPARE(cards.at(p)->trailingMark(), p < 9 ? QStringLiteral("Ctrl+%1").arg(p + 1) : QString());
        QCOMPARE(cards.at(p)->toolTip(), plainToolTip(QStringLiteral("唤起：App%1 · window %1").arg(p)));
    }
    QCOMPARE(pane.hintBar()->countText(), QStringLiteral("12 个窗口"));
    // Twelve windows listed, so the pane shows the grid rather than the empty state.
    QCOMPARE(pane.content(), WindowsPane::Content::grid);
}

void WindowsPaneTest::selectionFollowsTheSwitcher() {
    Fixture fixture(5);
    WindowsPane pane(*fixture.catalog, fixture.switcher, fixture.notifications, fixture.gate, fixture.icons);
    QCOMPARE(selectedPositions(pane), QList<int>{0});
    // From index 0, a step of -1 over 5 cards wraps to 4; the next +1 from 4 wraps back to 0.
    fixture.switcher.moveSelection(-1, 5); // wraps to the last card
    QCOMPARE(selectedPositions(pane), QList<int>{4});
    fixture.switcher.moveSelection(1, 5);
    QCOMPARE(selectedPositions(pane), QList<int>{0});
    fixture.switcher.setSelectedIndex(42); // outside the list: no card
    QCOMPARE(selectedPositions(pane), QList<int>());
}

void WindowsPaneTest::searchSelectsTheFirstCardAgain() {
    Fixture fixture(8);
    WindowsPane pane(*fixture.catalog, fixture.switcher, fixture.notifications, fixture.gate, fixture.icons);
    fixture.switcher.setSelectedIndex(5);
    // Any change of the search text resets the switcher to index 0, even though 5 was selected.
    fixture.catalog->setSearchText(QStringLiteral("  WINDOW "));
    QCOMPARE(fixture.switcher.selectedIndex(), 0);
    fixture.switcher.setSelectedIndex(5);
    // A narrower search: back to the first card, and it stays there.
    fixture.catalog->setSearchText(QStringLiteral("app1"));
    // Of App0 to App7 only App1 contains "app1", so the match ignores case and the list narrows to
    // one card.
    QCOMPARE(pane.cards().size(), 1);
    QCOMPARE(fixture.switcher.selectedIndex(), 0);
    QCOMPARE(pane.hintBar()->countText(), QStringLiteral("1 个窗口"));
    fixture.catalog->setSearchText(QStringLiteral("nothing like it"));
    QCOMPARE(pane.hintBar()->countText(), QStringLiteral("0 个窗口"));
    // A search with no match gives a count of 0 and switches the pane to the empty state.
    QCOMPARE(pane.content(), WindowsPane::Content::empty);
}

void WindowsPaneTest::rescanKeepsSelectionOnTheList() {
    Fixture fixture(6);
    WindowsPane pane(*fixture.catalog, fixture.switcher, fixture.notifications, fixture.gate, fixture.icons);
    fixture.switcher.setSelectedIndex(5);
    fixture.setWindows(4); // the selected last window is gone
    fixture.reload();
    // Six windows with index 5 selected, rescanned down to four: the index is clamped to the new
    // last position, 3. With no windows left it falls to 0.
    QCOMPARE(fixture.switcher.selectedIndex(), 3);
    QCOMPARE(selectedPositions(pane), QList<int>{3});
    fixture.setWindows(0);
    fixture.reload();
    QCOMPARE(fixture.switcher.selectedIndex(), 0);
}

void WindowsPaneTest::rescanKeepsSelectionOnItsWindow() {
    Fixture fixture(6);
    WindowsPane pane(*fixture.catalog, fixture.switcher, fixture.notifications, fixture.gate, fixture.icons);
    pane.resize(1100, 650);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    fixture.switcher.setSelectedIndex(3); // window 103
    // Replaces the server's list with the given window numbers, in that order, and rescans.
    const auto listed = [&](QList<int> numbers) {
        QList<ServerWindow> windows;
        for (int n : numbers)
            windows.append(serverWindow(quint32(100 + n), 500 + n, QStringLiteral("App%1").arg(n),
                                        QStringLiteral("window %1").arg(n)));
        fixture.server->setWindows(windows);
        fixture.reload();
    };
    listed({0, 2, 3, 4, 5}); // a window above it closed
    // The selection follows window 103 by number, not by position: it moves from index 3 to 2.
    QCOMPARE(fixture.switcher.selectedIndex(), 2);
    QCOMPARE(selectedPositions(pane), QList<int>{2});
    listed({9, 0, 2, 3, 4, 5}); // a new one opened in front
    // With 109 in front, 103 is fourth, index 3, and the card there confirms the number.
    QCOMPARE(fixture.switcher.selectedIndex(), 3);
    QCOMPARE(pane.cards().at(3)->item().windowNumber, 103u);
    QVERIFY(fixture.switcher.activateSelected());
    // activateSelected reports success; QTRY_COMPARE gives the activation time to reach the fake
    // server.
    QTRY_COMPARE(fixture.server->activated(), QList<quint32>{103}); // Return brings forward what is marked
    listed({9, 0, 2, 4, 5}); // the selected window itself closed: its place, clamped
    // With 103 gone the list 109, 100, 102, 104, 105 has five entries. The old index 3 stays in
    // range and now marks 104.
    QCOMPARE(fixture.switcher.selectedIndex(), 3);
    QCOMPARE(selectedPositions(pane), QList<int>{3});
    // A new search still starts at the first card.
    fixture.catalog->setSearchText(QStringLiteral("window"));
    // The search resets the selection to 0 even though the selected window is still listed.
    QCOMPARE(fixture.switcher.selectedIndex(), 0);
}

void WindowsPaneTest::keysRouteOnlyWhileShown_data() {
    // Each row gives the keys clicked in order with one set of modifiers, the index expected
    // afterwards, and the window numbers expected to be activated, over windows 100 to 104.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QList<quint32>>("activated");
    QTest::newRow("down") << QList<int>{Qt::Key_Down} << Qt::KeyboardModifiers() << 1 << QList<quint32>();
    // Up from index 0 wraps to the last of five cards, 4.
    QTest::newRow("up wraps") << QList<int>{Qt::Key_Up} << Qt::KeyboardModifiers() << 4 << QList<quint32>();
    QTest::newRow("down, return") << QList<int>{Qt::Key_Down, Qt::Key_Return} << Qt::KeyboardModifiers() << 1
                                  << QList<quint32>{101};
    // Ctrl+3 both selects position 2 and activates its window, 102, with no Return needed.
    QTest::newRow("ctrl+3") << QList<int>{Qt::Key_3} << Qt::KeyboardModifiers(Qt::ControlModifier) << 2
                            << QList<quint32>{102};
    // Five windows have no seventh card, so the selection stays at 0 and nothing is activated.
    QTest::newRow("ctrl+7 beyond the list")
        << QList<int>{Qt::Key_7} << Qt::KeyboardModifiers(Qt::ControlModifier) << 0 << QList<quint32>();
}

void WindowsPaneTest::keysRouteOnlyWhileShown() {
    QFETCH(QList<int>, keys);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, selected);
    QFETCH(QList<quint32>, activated);
    Fixture fixture(5);
    WindowsPane pane(*fixture.catalog, fixture.switcher, fixture.notifications, fixture.gate, fixture.icons);
    // Before the pane is shown no key hook runs; showing starts it and hiding stops it again.
    QVERIFY(!pane.isKeyHookRunning());
    pane.resize(1100, 650);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QVERIFY(pane.isKeyHookRunning());
    for (int key : keys)
        QTest::keyClick(pane.windowHandle(), Qt::Key(key), modifiers);
    QCOMPARE(fixture.switcher.selectedIndex(), selected);
    // Rows that expect no activation are checked too, as an empty list.
    QTRY_COMPARE(fixture.server->activated(), activated);
    // Hidden, the page leaves the keys alone.
    pane.hide();
    QVERIFY(!pane.isKeyHookRunning());
}

void WindowsPaneTest::clickSelectsThenFocuses() {
    Fixture fixture(3);
    WindowsPane pane(*fixture.catalog, fixture.switcher, fixture.notifications, fixture.gate, fixture.icons);
    pane.resize(1100, 650);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    WindowCard *third = pane.cards().at(2);
    // Clicks the centre of cardRect, the drawn card inside the widget, rather than the widget's
    // own centre.
    QTest::mouseClick(third, Qt::LeftButton, {}, third->cardRect().center().toPoint());
    QCOMPARE(fixture.switcher.selectedIndex(), 2);
    QVERIFY(third->isSelected());
    // One click both selects the card and activates its window.
    QCOMPARE(fixture.server->activated(), QList<quint32>{102});
    // The shadow margin around the card takes no clicks.
    QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(2, 2));
    // Still exactly one activation of 102: the margin click added none.
    QCOMPARE(fixture.server->activated(), QList<quint32>{102});
}

void WindowsPaneTest::goneProcessLeavesTheFocusMessage() {
    Fixture fixture(2);
    WindowsPane pane(*fixture.catalog, fixture.switcher, fixture.notifications, fixture.gate, fixture.icons);
    QCOMPARE(pane.focusMessage(), QString());
    fixture.server->setWindows(QList<ServerWindow>()); // the owners are gone: activation fails
    WindowCard *second = pane.cards().at(1);
    // Emits clicked directly, as a mouse click would, without showing the pane.
    Q_EMIT second->clicked();
    QCOMPARE(fixture.switcher.selectedIndex(), 1);
    // The selection still moves to the clicked card, but the failed activation leaves a message on
    // the pane.
    QCOMPARE(pane.focusMessage(), QStringLiteral("无法唤起：进程已退出"));
    fixture.catalog->clearLastFocusMessage();
    // Clearing the message on the catalog also clears what the pane reports.
    QCOMPARE(pane.focusMessage(), QString());
}

void WindowsPaneTest::bannerRule_data() {
    // The rows expect this rule. With no window list the banner is noWindowList whatever the
    // trust. Otherwise a backend that does not use accessibility shows none, and so does a trusted
    // one. An untrusted backend with titles asks for accessibility, and one without titles shows
    // the titles banner.
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("titled");
    QTest::addColumn<bool>("wayland"); // a backend the accessibility grant adds nothing to
    QTest::addColumn<bool>("listable");
    QTest::addColumn<WindowsPane::Banner>("banner");
    QTest::newRow("trusted, titles") << true << true << false << true << WindowsPane::Banner::none;
    QTest::newRow("trusted, no titles") << true << false << false << true << WindowsPane::Banner::none;
    QTest::newRow("titles only") << false << true << false << true << WindowsPane::Banner::accessibility;
    QTest::newRow("neither") << false << false << false << true << WindowsPane::Banner::titles;
    QTest::newRow("wlroots, untrusted") << false << true << true << true << WindowsPane::Banner::none;
    QTest::newRow("GNOME: no window list")
        << false << false << true << false << WindowsPane::Banner::noWindowList;
    // An X11 window manager without the client list: why, whatever the accessibility bus says.
    QTest::newRow("X11 without a window list")
        << true << false << false << false << WindowsPane::Banner::noWindowList;
}

void WindowsPaneTest::bannerRule() {
    QFETCH(bool, trusted);
    QFETCH(bool, titled);
    QFETCH(bool, wayland);
    QFETCH(bool, listable);
    QFETCH(WindowsPane::Banner, banner);
    // The fixture starts with no windows; the single window, or no list at all, is set below and
    // then rescanned.
    Fixture fixture(0, trusted);
    // The wayland column switches the server's use of accessibility off.
    fixture.server->setUsesAccessibility(!wayland);
    if (listable)
        fixture.server->setWindows(QList<ServerWindow>{
            serverWindow(7, 70, QStringLiteral("Editor"),
                         titled ? std::optional(QStringLiteral("notes")) : std::nullopt)});
    else
        fixture.server->setWindows(std::nullopt);
    fixture.reload();
    // Built after the reload, so the pane starts from the scanned state.
    WindowsPane pane(*fixture.catalog, fixture.switcher, fixture.notifications, fixture.gate, fixture.icons);
    pane.resize(1100, 650);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QCOMPARE(pane.banner(), banner);
    // At most one banner widget is visible, and it must match what banner() reports.
    QCOMPARE(pane.accessibilityBanner()->isVisible(), banner == WindowsPane::Banner::accessibility);
    QCOMPARE(pane.titleBanner()->isVisible(), banner == WindowsPane::Banner::titles);
    QCOMPARE(pane.windowListBanner()->isVisible(), banner == WindowsPane::Banner::noWindowList);
}

void WindowsPaneTest::emptyStateTexts_data() {
    // Every row ends in the empty state with the same title. A search made only of blanks over no
    // windows still gets the search hint, not the no-windows hint.
    QTest::addColumn<int>("windows");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("hint");
    QTest::newRow("no windows") << 0 << QString() << QStringLiteral("打开一些应用窗口后再刷新");
    QTest::newRow("no match") << 3 << QStringLiteral("zzz") << QStringLiteral("换个关键词试试");
    QTest::newRow("blanks, no windows") << 0 << QStringLiteral("   ") << QStringLiteral("换个关键词试试");
}

void WindowsPaneTest::emptyStateTexts() {
    QFETCH(int, windows);
    QFETCH(QString, search);
    QFETCH(QString, hint);
    Fixture fixture(windows);
    WindowsPane pane(*fixture.catalog, fixture.switcher, fixture.notifications, fixture.gate, fixture.icons);
    fixture.catalog->setSearchText(search);
    QCOMPARE(pane.content(), WindowsPane::Content::empty);
    QCOMPARE(pane.emptyState()->title(), QStringLiteral("没有可显示的窗口"));
    QCOMPARE(pane.emptyState()->hint(), hint);
}

void WindowsPaneTest::longListScrollsTheSelectionIntoView() {
    Fixture fixture(40);
    WindowsPane pane(*fixture.catalog, fixture.switcher, fixture.notifications, fixture.gate, fixture.icons);
    // A height of 500 makes the 40 cards taller than the viewport, so the scroll bar has room to
    // move.
    pane.resize(1100, 500);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QScrollBar *bar = pane.grid()->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    fixture.switcher.setSelectedIndex(39);
    const QRect last = pane.grid()->cellRect(pane.cards().at(39));
    // The expected value centres the last card's cell in the viewport, capped at the bar's
    // maximum.
    const int expected = std::min(bar->maximum(), last.center().y() - pane.grid()->viewport()->height() / 2);
    // QTRY_COMPARE because the scroll is not required to land before setSelectedIndex returns.
    QTRY_COMPARE(bar->value(), expected);
    fixture.switcher.moveSelection(1, 40); // ↓ on the last wraps to the first, back at the top
    QTRY_COMPARE(bar->value(), 0);
}

void WindowsPaneTest::noWindowListSaysWhyForTheSession_data() {
    // The backend is held as an int in the column. recheck says whether the banner carries a
    // button that scans again: expected for every backend but GNOME.
    QTest::addColumn<int>("backend");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("detailStart");
    QTest::addColumn<bool>("recheck");
    using Backend = DesktopSession::Backend;
    QTest::newRow("X11") << int(Backend::x11) << QStringLiteral("读不到窗口列表")
                         << QStringLiteral("当前窗口管理器没有公开 EWMH 客户端列表") << true;
    QTest::newRow("wlroots") << int(Backend::wlroots) << QStringLiteral("合成器没有提供窗口列表")
                             << QStringLiteral("合成器没有回应 wlr-foreign-toplevel") << true;
    QTest::newRow("KWin") << int(Backend::kwin) << QStringLiteral("KWin 未向 Tolvane 开放窗口列表")
                          << QStringLiteral("KDE Plasma 只向桌面文件") << true;
    QTest::newRow("GNOME") << int(Backend::gnome) << QStringLiteral("此桌面不向其他程序公开窗口列表")
                           << QStringLiteral("GNOME 的 Wayland 会话只让 Tolvane 看到正在运行的应用") << false;
}

// The banner tells the real reason the list is missing on this session, and what to do.
void WindowsPaneTest::noWindowListSaysWhyForTheSession() {
    QFETCH(int, backend);
    QFETCH(QString, title);
    QFETCH(QString, detailStart);
    QFETCH(bool, recheck);
    Fixture fixture(0);
    // Only the X11 row uses accessibility, as bannerRule models the Wayland backends.
    fixture.server->setUsesAccessibility(backend == int(DesktopSession::Backend::x11));
    fixture.server->setWindows(std::nullopt);
    fixture.reload();
    // A profile with only the backend set; the pane takes it so that its texts depend on the
    // session.
    SessionProfile session;
    session.backend = DesktopSession::Backend(backend);
    WindowsPane pane(*fixture.catalog, fixture.switcher, fixture.notifications, fixture.gate, fixture.icons,
                     session);
    pane.resize(1100, 650);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QCOMPARE(pane.banner(), WindowsPane::Banner::noWindowList);
    QCOMPARE(pane.windowListBanner()->title(), title);
    // QVERIFY2 prints the actual detail text when the start does not match.
    QVERIFY2(pane.windowListBanner()->detail().startsWith(detailStart),
             qPrintable(pane.windowListBanner()->detail()));
    // The banner's first QPushButton child is taken as the recheck button; having none is the
    // expected GNOME case.
    QPushButton *button = pane.windowListBanner()->findChild<QPushButton *>();
    QCOMPARE(button != nullptr, recheck);
    if (!button) return;
    const int scans = fixture.server->scanCount();
    QTest::mouseClick(button, Qt::LeftButton);
    // The click must start a fresh scan on the fake server, seen as a higher scan count.
    QTRY_VERIFY(fixture.server->scanCount() > scans);
}

void WindowsPaneTest::hintsNameAltSpaceOnlyWhileBound() {
    Fixture fixture(2);
    WindowsPane pane(*fixture.catalog, fixture.switcher, fixture.notifications, fixture.gate, fixture.icons);
    // Before installHotKey the first hint names the tolvane summon command.
    QCOMPARE(pane.hintBar()->hintTexts().constFirst(), QStringLiteral("tolvane summon 唤起"));
    fixture.switcher.installHotKey();
    QVERIFY(fixture.switcher.isArmed());
    // Once the fake hot key is armed, the hints are replaced by exactly these three.
    QCOMPARE(pane.hintBar()->hintTexts(),
             (QStringList{"Alt+Space 唤起", "↑↓ 选择 · ↩ 切换", "Ctrl+1–9 直达"}));
}

// The slot defined below is already declared in the class, so defining it after QTEST_MAIN still
// compiles.
QTEST_MAIN(WindowsPaneTest)

// Thirty windows drawn while every icon lookup is held up on the disk: the page is built at once with
// placeholders, each icon arrives later, never looked up on the main thread, and once for the two
// windows that share it and for another page's cards.
void WindowsPaneTest::cardsShowAPlaceholderUntilTheirIconArrives() {
    Fixture fixture(30);
    // Gives app-icon-0 to app-icon-14 each a colour of hue i * 20. With two windows to each icon,
    // that covers all 30 windows.
    for (int i = 0; i < 15; ++i)
        fixture.iconSource->setColour(QStringLiteral("app-icon-%1").arg(i),
                                      QColor::fromHsv(i * 20, 200, 200));
    // hold keeps every lookup pending until release, so the pane is built and shown before any
    // icon arrives.
    fixture.iconSource->hold();
    WindowsPane pane(*fixture.catalog, fixture.switcher, fixture.notifications, fixture.gate, fixture.icons);
    pane.resize(1100, 650);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QCOMPARE(pane.cards().size(), 30);
    for (WindowCard *card : pane.cards())
        QVERIFY(card->icon().isNull());
    // Snapshot of the first card while it shows only the placeholder, compared once the icon
    // lands.
    const QImage placeholder = pane.cards().first()->grab().toImage();
    fixture.iconSource->release();
    const auto allDrawn = [&pane] {
        const QList<WindowCard *> cards = pane.cards();
        return std::all_of(cards.cbegin(), cards.cend(),
                           [](WindowCard *card) { return !card->icon().isNull(); });
    };
    QTRY_VERIFY(allDrawn());
    WindowCard *first = pane.cards().first();
    // Window 100 uses app-icon-0, hue 0, so pixel (20, 20) of its icon must carry exactly that
    // colour.
    QCOMPARE(first->icon().toImage().pixelColor(20, 20).rgb(), QColor::fromHsv(0, 200, 200).rgb());
    QVERIFY(first->grab().toImage() != placeholder); // drawn again with its icon
    // Every lookup ran off the main thread, even with the source held.
    QCOMPARE(fixture.iconSource->mainThreadLookups(), 0);

    // Another page's cards find every icon decoded already.
    WindowsPane again(*fixture.catalog, fixture.switcher, fixture.notifications, fixture.gate, fixture.icons);
    // No wait after show: the icons must already be there, served by the shared IconLoader.
    again.show();
    QCOMPARE(again.cards().size(), 30);
    for (WindowCard *card : again.cards())
        QVERIFY(!card->icon().isNull());
    // One lookup per icon name across both panes and both windows that share it.
    for (int i = 0; i < 15; ++i)
        QCOMPARE(fixture.iconSource->lookups(QStringLiteral("app-icon-%1").arg(i)), 1);
}

#include "WindowsPaneTest.moc"
