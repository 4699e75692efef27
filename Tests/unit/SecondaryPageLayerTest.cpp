/*
 * Tests SecondaryPageLayer, the secondary layer of ContentView, which keeps one ToolbarChrome per
 * sidebar page. initTestCase sends HOME and the XDG config and data directories to a temporary
 * directory, and m_shell, a ShellFixture, supplies the shell context and the services the layer is
 * built from. The tests check each page's toolbar contents and position. They check the two-way
 * binding between each search field and its catalog's search text. They also follow the path from
 * a focus request to the windows field, and from Down and Return to a window activated on a
 * FakeWindowServer.
 */
#include "Views/Shell/SecondaryPageLayer.h"
#include "FakeAccessibility.h"
#include "FakeWindowServer.h"
#include "Services/AppCatalog.h"
#include "Services/AppNotifications.h"
#include "Services/SwitcherController.h"
#include "Services/WindowCatalog.h"
#include "ShellFixture.h"
#include "Views/Shell/ContentView.h"
#include "Views/Shell/ToolbarChrome.h"
#include "Views/Shell/ToolbarRefreshButton.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The page toolbars of the shell: one per page as configured, each field bound to its catalog's
// search text, and the switcher's summon and Return reaching the windows page's field.
class SecondaryPageLayerTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void toolbarPerPage_data();
    void toolbarPerPage();
    void searchFieldsEditTheirCatalogs();
    void summonFocusesTheWindowSearchAndReturnSwitches();

  private:
    QTemporaryDir m_home;
    ShellFixture m_shell;
};

void SecondaryPageLayerTest::initTestCase() {
    // The environment below is read only by code that runs after it. m_shell is a member and
    // exists before initTestCase runs.
    QVERIFY(m_home.isValid());
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
}

void SecondaryPageLayerTest::toolbarPerPage_data() {
    QTest::addColumn<SidebarItem>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<bool>("refresh");
    // The placeholder column doubles as the search-field flag: settings gives an empty one and so
    // has no field and no refresh button.
    QTest::newRow("running") << SidebarItem::running << QStringLiteral("运行中")
                             << QStringLiteral("搜索运行中的应用") << true;
    QTest::newRow("windows") << SidebarItem::windows << QStringLiteral("窗口调度")
                             << QStringLiteral("搜索标题 / 应用，回车切换") << true;
    QTest::newRow("settings") << SidebarItem::settings << QStringLiteral("设置") << QString() << false;
}

void SecondaryPageLayerTest::toolbarPerPage() {
    QFETCH(SidebarItem, page);
    QFETCH(QString, title);
    QFETCH(QString, placeholder);
    QFETCH(bool, refresh);
    ContentView view(m_shell.context());
    view.resize(1100, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The page is chosen after the view is exposed, so the visibility check sees a toolbar that is
    // really on screen.
    view.setSidebarSelection(page);
    // The cast assumes the secondary layer of a ContentView is a SecondaryPageLayer.
    auto *layer = static_cast<SecondaryPageLayer *>(view.layerWidget(ContentView::PageLayer::secondary));
    ToolbarChrome *bar = layer->toolbar(page);
    QVERIFY(bar && bar->isVisible());
    QCOMPARE(bar->title(), title);
    QCOMPARE(bar->hasSearchField(), !placeholder.isEmpty());
    // This is read even on the settings row, where the field is absent and its placeholder is
    // empty.
    QCOMPARE(bar->searchLineEdit()->placeholderText(), placeholder);
    QCOMPARE(bar->refreshButton()->isVisible(), refresh);
    // The bar sits at the left edge of the layer, but in view coordinates it begins at
    // chromeLeading, so the layer itself is offset by that amount.
    QCOMPARE(bar->geometry().left(), 0);
    QCOMPARE(bar->mapTo(&view, QPoint(0, 0)), QPoint(view.chromeLeading(), 0));
}

void SecondaryPageLayerTest::searchFieldsEditTheirCatalogs() {
    ContentView view(m_shell.context());
    auto *layer = static_cast<SecondaryPageLayer *>(view.layerWidget(ContentView::PageLayer::secondary));
    ToolbarChrome *running = layer->toolbar(SidebarItem::running);
    ToolbarChrome *windows = layer->toolbar(SidebarItem::windows);
    // Emitting the edit signal directly skips typing. Only the running page's catalog may take the
    // text.
    Q_EMIT running->searchTextEdited(QStringLiteral("clo"));
    QCOMPARE(view.catalog().searchText(), QStringLiteral("clo"));
    QCOMPARE(view.windowCatalog().searchText(), QString());
    Q_EMIT windows->searchTextEdited(QStringLiteral("term"));
    QCOMPARE(view.windowCatalog().searchText(), QStringLiteral("term"));
    // Cleared elsewhere (Escape, a summon): the field follows.
    view.windowCatalog().setSearchText(QString());
    // The windows field now follows its catalog, and the running field keeps its own text.
    QCOMPARE(windows->searchText(), QString());
    QCOMPARE(running->searchText(), QStringLiteral("clo"));
}

void SecondaryPageLayerTest::summonFocusesTheWindowSearchAndReturnSwitches() {
    auto server = std::make_shared<FakeWindowServer>();
    server->setWindows(
        QList<ServerWindow>{serverWindow(71, 4242, QStringLiteral("Editor"), QStringLiteral("notes")),
                            serverWindow(72, 4243, QStringLiteral("Viewer"), QStringLiteral("photo"))});
    WindowCatalog windows(server, std::make_shared<FakeAccessibility>(), 1);
    // reload returns a future. Waiting for it ensures both windows are listed before the
    // switcher's selection is used.
    const QFuture<void> loaded = windows.reload(true);
    QTRY_VERIFY(loaded.isFinished());
    AppCatalog apps(m_shell.workspace);
    SwitcherController switcher(m_shell.hotKeys, m_shell.notifications);
    switcher.setWindowCatalog(&windows);
    // The layer is built directly, outside a ContentView, from the shell's services plus this
    // test's own catalogs and switcher.
    SecondaryPageLayer layer(apps, windows, switcher, m_shell.notifications, m_shell.motion,
                             m_shell.motionPreference(), m_shell.icons);
    layer.setPage(SidebarItem::windows);
    layer.resize(1100, 700);
    layer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&layer));
    // The layer must be the active window, or neither the focus request nor the key clicks would
    // reach the field.
    layer.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&layer));
    ToolbarChrome *bar = layer.toolbar(SidebarItem::windows);

    // A summon's focus request reaches the field on screen; the other pages' fields stay out.
    bar->searchLineEdit()->clearFocus();
    QVERIFY(!bar->searchFocused());
    // The focus request travels through the shell's shared notifications, the same object the
    // layer was given.
    Q_EMIT m_shell.notifications.halvexFocusWindowSearch();
    QTRY_VERIFY(bar->searchFocused());
    QVERIFY(!layer.toolbar(SidebarItem::running)->searchFocused());
    // Down then Return in the field: the key hook moves and commits to the second window.
    QTest::keyClick(layer.windowHandle(), Qt::Key_Down);
    QTest::keyClick(layer.windowHandle(), Qt::Key_Return);
    QCOMPARE(server->activated(), QList<quint32>{72});
    // Typing reaches the field and filters; the selection starts over.
    QTest::keyClicks(bar->searchLineEdit(), QStringLiteral("edit"));
    QCOMPARE(windows.searchText(), QStringLiteral("edit"));
    // New search text resets the selection to 0, so Return activates window 71 ("Editor"), the
    // first that matches "edit".
    QCOMPARE(switcher.selectedIndex(), 0);
    QTest::keyClick(layer.windowHandle(), Qt::Key_Return);
    QCOMPARE(server->activated(), (QList<quint32>{72, 71}));
    // A focus token change focuses the field again after it lost the focus.
    layer.toolbar(SidebarItem::windows)->searchLineEdit()->clearFocus();
    QVERIFY(!bar->searchFocused());
    // A token value different from the last one asks for the focus again, even without a summon.
    layer.setWindowSearchFocusToken(1);
    QTRY_VERIFY(bar->searchFocused());
}

QTEST_MAIN(SecondaryPageLayerTest)
#include "SecondaryPageLayerTest.moc"
