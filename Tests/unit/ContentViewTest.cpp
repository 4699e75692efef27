/*
 * Drives a ContentView built on ShellFixture's context through page selection, summon and submit
 * notifications, catalog updates, window visibility, the persisted sidebar width and the one-time
 * reveal animation. Every test builds its own view from m_shell.context(), so the fixture's
 * notifications, workspace and motion gate are shared across tests. Tests that change fixture
 * state put it back at the end, as runningCountFollowsTheCatalog and
 * pollsRestWhileNobodyCanSeeTheWindow do. init deletes the settings file before each test so
 * sidebar state from one test does not carry into the next, and initTestCase sends HOME and the
 * XDG directories to a temporary directory. main sets what the web engine needs before the
 * QApplication exists.
 */
#include "Views/Shell/ContentView.h"
#include "FakeAccessibility.h"
#include "FakeWindowServer.h"
#include "Services/AppCatalog.h"
#include "Services/AppNotifications.h"
#include "Services/LauncherCatalog.h"
#include "Services/MotionGate.h"
#include "Services/ProgramSettings.h"
#include "Services/SwitcherController.h"
#include "Services/WindowCatalog.h"
#include "ShellFixture.h"
#include "Views/Shell/PageToolbarConfig.h"
#include "Views/Shell/SecondaryPageLayer.h"
#include "Views/Shell/SidebarEntryButton.h"
#include "Views/Shell/SidebarView.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsEffect>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class ContentViewTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void init();
    void oneLayerActivePerPage_data();
    void oneLayerActivePerPage();
    void pageVisibilityPostedOnEveryChange();
    void summonShowsWindowsAndBumpsFocusToken();
    void submitOnlyCommitsOnTheWindowsPage();
    void leavingWindowsClearsTheFocusMessage();
    void windowCountFollowsTheCatalog();
    void runningCountFollowsTheCatalog();
    void pollsRestWhileNobodyCanSeeTheWindow();
    void sidebarExpandedSurvivesRestart();
    void revealRunsOnce();
    void toolbarConfiguration_data();
    void toolbarConfiguration();

  private:
    // Holds the redirected home, and with it the settings file, for the whole run.
    QTemporaryDir m_home;
    ShellFixture m_shell;
};

void ContentViewTest::initTestCase() {
    QVERIFY(m_home.isValid());
    // A home without scan roots keeps the Git catalog's first scan empty and quick.
    qputenv("HOME", m_home.path().toUtf8());
    // ProgramSettings::filePath() lands under this directory, as sidebarExpandedSurvivesRestart
    // checks.
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
}

void ContentViewTest::init() {
    // With no file, each new view starts collapsed and on the halvex page.
    QFile::remove(ProgramSettings::filePath());
}

void ContentViewTest::oneLayerActivePerPage_data() {
    QTest::addColumn<SidebarItem>("page");
    QTest::addColumn<ContentView::PageLayer>("layer");
    // halvex uses the map layer and launcher has its own layer, while running, windows and
    // settings share the secondary layer.
    QTest::newRow("halvex") << SidebarItem::halvex << ContentView::PageLayer::map;
    QTest::newRow("launcher") << SidebarItem::launcher << ContentView::PageLayer::launcher;
    QTest::newRow("running") << SidebarItem::running << ContentView::PageLayer::secondary;
    QTest::newRow("windows") << SidebarItem::windows << ContentView::PageLayer::secondary;
    QTest::newRow("settings") << SidebarItem::settings << ContentView::PageLayer::secondary;
}

void ContentViewTest::oneLayerActivePerPage() {
    QFETCH(SidebarItem, page);
    QFETCH(ContentView::PageLayer, layer);
    ContentView view(m_shell.context());
    // At this size (600, 400) falls inside the page area and (40, 120) inside the rail.
    view.resize(1380, 860);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A QPointer becomes null if the map widget is destroyed, so the later QVERIFY(map) proves
    // that a hidden layer stays alive.
    QPointer<QWidget> map = view.layerWidget(ContentView::PageLayer::map);
    view.setSidebarSelection(page);
    QCOMPARE(view.activeLayer(), layer);
    for (auto each :
         {ContentView::PageLayer::map, ContentView::PageLayer::launcher, ContentView::PageLayer::secondary}) {
        QWidget *widget = view.layerWidget(each);
        // Exactly one layer is visible, and every layer fills the whole view.
        QCOMPARE(widget->isVisible(), each == layer);
        QCOMPARE(widget->geometry(), view.rect());
    }
    // Hidden layers stay alive; the rail stays in front of the active one; clicks reach the page.
    QVERIFY(map);
    // The hit test may return a child of the layer, hence the ancestor check.
    QWidget *pageHit = view.childAt(600, 400);
    QVERIFY(pageHit == view.layerWidget(layer) || view.layerWidget(layer)->isAncestorOf(pageHit));
    QWidget *railHit = view.childAt(40, 120);
    QVERIFY(railHit == view.sidebar() || view.sidebar()->isAncestorOf(railHit));
    if (layer == ContentView::PageLayer::secondary) {
        // The secondary layer must show the selected page and its body.
        auto *secondary = static_cast<SecondaryPageLayer *>(view.layerWidget(layer));
        QCOMPARE(secondary->page(), page);
        QVERIFY(secondary->body(page)->isVisible());
    }
}

void ContentViewTest::pageVisibilityPostedOnEveryChange() {
    ContentView view(m_shell.context());
    QSignalSpy visibility(&m_shell.notifications, &AppNotifications::halvexPageVisibility);
    QCOMPARE(view.sidebarSelection(), SidebarItem::halvex);
    view.setSidebarSelection(SidebarItem::launcher);
    // Choosing the current page again posts nothing: launcher, launcher, settings, halvex gives
    // three posts, false, false, true, since only halvex is visible.
    view.setSidebarSelection(SidebarItem::launcher);
    view.setSidebarSelection(SidebarItem::settings);
    view.setSidebarSelection(SidebarItem::halvex);
    QCOMPARE(visibility.size(), 3);
    QCOMPARE(visibility.at(0).at(0).toBool(), false);
    QCOMPARE(visibility.at(1).at(0).toBool(), false);
    QCOMPARE(visibility.at(2).at(0).toBool(), true);
    // A click in the rail goes the same way.
    view.resize(1380, 860);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    SidebarEntryButton *windows = view.sidebar()->entry(SidebarItem::windows);
    // Clicks the centre of the entry's rect so the click lands on the entry itself.
    QTest::mouseClick(windows, Qt::LeftButton, {}, windows->entryRect().center().toPoint());
    QCOMPARE(view.sidebarSelection(), SidebarItem::windows);
    // The click posts a fourth time, with false, because windows is not halvex.
    QCOMPARE(visibility.size(), 4);
    QCOMPARE(visibility.at(3).at(0).toBool(), false);
}

void ContentViewTest::summonShowsWindowsAndBumpsFocusToken() {
    ContentView view(m_shell.context());
    QSignalSpy tokens(&view, &ContentView::windowSearchFocusTokenChanged);
    QSignalSpy visibility(&m_shell.notifications, &AppNotifications::halvexPageVisibility);
    // Summoning selects windows and bumps the focus token each time.
    Q_EMIT m_shell.notifications.halvexSummonSwitcher();
    QCOMPARE(view.sidebarSelection(), SidebarItem::windows);
    QVERIFY(view.sidebar()->entry(SidebarItem::windows)->isSelected());
    QCOMPARE(view.windowSearchFocusToken(), 1);
    Q_EMIT m_shell.notifications.halvexSummonSwitcher();
    QCOMPARE(view.windowSearchFocusToken(), 2);
    QCOMPARE(tokens.size(), 2);
    // Only the first summon changes page, so visibility is posted once while the token changes
    // twice.
    QCOMPARE(visibility.size(), 1);
}

void ContentViewTest::submitOnlyCommitsOnTheWindowsPage() {
    ContentView view(m_shell.context());
    // A fake server with one window, id 71, owned by process 4242.
    auto server = std::make_shared<FakeWindowServer>();
    server->setWindows(
        QList<ServerWindow>{serverWindow(71, 4242, QStringLiteral("Editor"), QStringLiteral("notes"))});
    WindowCatalog windows(server, std::make_shared<FakeAccessibility>(), 1);
    windows.reload(true);
    // Polled with QTRY because the catalog fills in after reload returns.
    QTRY_COMPARE(windows.windows().size(), 1);
    view.switcher().setWindowCatalog(&windows);
    // Submits on halvex and on running must not activate anything.
    Q_EMIT m_shell.notifications.halvexSwitcherSubmitSearch();
    view.setSidebarSelection(SidebarItem::running);
    Q_EMIT m_shell.notifications.halvexSwitcherSubmitSearch();
    QCOMPARE(server->activated(), QList<quint32>());
    view.setSidebarSelection(SidebarItem::windows);
    Q_EMIT m_shell.notifications.halvexSwitcherSubmitSearch();
    // Only on the windows page does a submit activate window 71.
    QCOMPARE(server->activated(), QList<quint32>{71});
}

void ContentViewTest::leavingWindowsClearsTheFocusMessage() {
    ContentView view(m_shell.context());
    const auto focusOnGoneWindow = [&] {
        // Focusing this item leaves a lastFocusMessage, as the lambda asserts.
        OpenWindowItem gone;
        gone.ownerPID = 999999;
        view.windowCatalog().focus(gone);
        QVERIFY(view.windowCatalog().lastFocusMessage());
    };
    focusOnGoneWindow();
    view.setSidebarSelection(SidebarItem::windows);
    // Entering windows keeps the message; leaving it for settings clears it.
    QVERIFY(view.windowCatalog().lastFocusMessage());
    view.setSidebarSelection(SidebarItem::settings);
    QVERIFY(!view.windowCatalog().lastFocusMessage());
}

void ContentViewTest::windowCountFollowsTheCatalog() {
    ContentView view(m_shell.context());
    QCOMPARE(view.sidebar()->entry(SidebarItem::windows)->badgeCount(), 0);
    // Emitting by hand makes the badge recount from the catalog's current list.
    Q_EMIT view.windowCatalog().windowsChanged();
    QCOMPARE(view.sidebar()->entry(SidebarItem::windows)->badgeCount(),
             int(view.windowCatalog().windows().size()));
}

void ContentViewTest::runningCountFollowsTheCatalog() {
    QList<DesktopEntry> installed;
    QList<RunningApplication> running;
    // 150 installed entries, each running with one window.
    for (int i = 0; i < 150; ++i) {
        DesktopEntry entry;
        entry.desktopId = QStringLiteral("app%1.desktop").arg(i);
        entry.path = QStringLiteral("/usr/share/applications/") + entry.desktopId;
        entry.name = QStringLiteral("App %1").arg(i);
        installed.append(entry);
        RunningApplication application;
        application.pid = 1000 + i;
        application.windowIds = {quint32(i + 1)};
        application.name = entry.name;
        application.entry = entry;
        running.append(application);
    }
    m_shell.workspace.setInstalled(installed);
    m_shell.workspace.setRunning(running);
    ContentView view(m_shell.context());
    view.resize(1380, 860);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The catalogs start after the first appearance; the rail shows the running count.
    QTRY_COMPARE(view.sidebar()->entry(SidebarItem::running)->badgeCount(), 150);
    // A count of 150 shows as 99+ in the badge.
    QCOMPARE(view.sidebar()->entry(SidebarItem::running)->badgeText(), QStringLiteral("99+"));
    QVERIFY(view.catalog().isPolling());
    QVERIFY(!view.launcherCatalog().actions().isEmpty());
    // Empties the fixture's workspace so later tests see no applications.
    m_shell.workspace.setInstalled({});
    m_shell.workspace.setRunning({});
}

void ContentViewTest::pollsRestWhileNobodyCanSeeTheWindow() {
    ContentView view(m_shell.context());
    view.resize(1380, 860);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(view.catalog().isPolling());
    // The motion gate's window-seen flag switches polling at once, without an event loop turn.
    m_shell.motion.setWindowSeen(false);
    QVERIFY(!view.catalog().isPolling());
    m_shell.motion.setWindowSeen(true);
    QVERIFY(view.catalog().isPolling());
}

void ContentViewTest::sidebarExpandedSurvivesRestart() {
    {
        ContentView view(m_shell.context());
        QCOMPARE(view.sidebarExpanded(), false);
        // Collapsed, the chrome leading edge is 82; expanded, it is 242.
        QCOMPARE(view.chromeLeading(), 82);
        QCOMPARE(view.sidebar()->width(), SidebarView::collapsedWidth);
        QSignalSpy leading(&view, &ContentView::chromeLeadingChanged);
        view.setSidebarExpanded(true);
        QCOMPARE(view.chromeLeading(), 242);
        // Expanding emits exactly one change.
        QCOMPARE(leading.size(), 1);
    }
    // When the first view is gone, the expanded state is already on disk.
    QFile file(ProgramSettings::filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("sidebarExpanded=true"));
    QVERIFY(ProgramSettings::filePath().endsWith("/config/Tolvane/Tolvane.conf"));
    {
        ContentView view(m_shell.context());
        // A new view reads it back, while the selection still starts on halvex.
        QCOMPARE(view.sidebarExpanded(), true);
        QCOMPARE(view.chromeLeading(), 242);
        QCOMPARE(view.sidebar()->width(), SidebarView::expandedWidth);
        QCOMPARE(view.sidebarSelection(), SidebarItem::halvex);
        // Writing false again lets the third view confirm that collapsing persists too.
        view.setSidebarExpanded(false);
    }
    ContentView view(m_shell.context());
    QCOMPARE(view.sidebarExpanded(), false);
}

void ContentViewTest::revealRunsOnce() {
    ContentView view(m_shell.context());
    view.resize(1380, 860);
    // The reveal does not start before the view is first shown.
    QVERIFY(!view.sidebarRevealed());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(view.sidebarRevealed());
    // Faded in and slid up into place: 10 below the title band, 10 from the leading edge.
    QTRY_COMPARE(view.sidebar()->geometry(), QRect(10, 38, 60, 860 - 28 - 20));
    // The fade's graphics effect is removed once the reveal ends.
    QTRY_VERIFY(!view.sidebar()->graphicsEffect());
    view.hide();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    // Showing again does not rerun the reveal; revealCount stays at 1.
    QCOMPARE(view.revealCount(), 1);
    QVERIFY(!view.sidebar()->graphicsEffect());
}

void ContentViewTest::toolbarConfiguration_data() {
    QTest::addColumn<SidebarItem>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<QString>("help");
    QTest::addColumn<bool>("focusToken");
    QTest::newRow("running") << SidebarItem::running << "运行中"
                             << "搜索运行中的应用" << true << "刷新运行列表" << false;
    QTest::newRow("windows") << SidebarItem::windows << "窗口调度"
                             << "搜索标题 / 应用，回车切换" << true << "刷新窗口列表" << true;
    QTest::newRow("settings") << SidebarItem::settings << "设置"
                              << "" << false << "刷新" << false;
}

void ContentViewTest::toolbarConfiguration() {
    QFETCH(SidebarItem, page);
    QFETCH(QString, title);
    QFETCH(QString, placeholder);
    QFETCH(bool, refresh);
    QFETCH(QString, help);
    QFETCH(bool, focusToken);
    const auto config = PageToolbarConfig::forPage(page);
    QVERIFY(config);
    QCOMPARE(config->title, title);
    QCOMPARE(config->searchPlaceholder, placeholder);
    QCOMPARE(config->hasRefresh, refresh);
    QCOMPARE(config->refreshHelp, help);
    QCOMPARE(config->focusesOnSummon, focusToken);
    // Pages without a toolbar get no configuration.
    QVERIFY(!PageToolbarConfig::forPage(SidebarItem::halvex));
    QVERIFY(!PageToolbarConfig::forPage(SidebarItem::launcher));
}

int main(int argc, char *argv[]) {
    // The map layer hosts the web engine: root cannot use its sandbox, and it shares GL contexts.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Must be set before the QApplication is constructed, as Qt requires for this attribute.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ContentViewTest test;
    // A hand-written main instead of the QTest macro, so the environment and attribute are set
    // before the application starts.
    return QTest::qExec(&test, argc, argv);
}
#include "ContentViewTest.moc"
