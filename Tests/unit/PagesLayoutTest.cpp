#include "App/TolvaneApp.h"
#include "Services/LauncherCatalog.h"
#include "Services/ProgramSettings.h"
#include "Services/WindowCatalog.h"
#include "ShellFixture.h"
#include "Views/Kit/PaintedButton.h"
#include "Views/Kit/TextLabel.h"
#include "Views/Pages/Launcher/LauncherActionDialog.h"
#include "Views/Pages/Launcher/LauncherDetailDrawer.h"
#include "Views/Pages/Launcher/LauncherPane.h"
#include "Views/Pages/Launcher/LauncherTileArea.h"
#include "Views/Pages/Launcher/LauncherTileCard.h"
#include "Views/Pages/Launcher/LauncherTileGrid.h"
#include "Views/Pages/Settings/ProjectRootsCard.h"
#include "Views/Pages/Settings/SettingsPane.h"
#include "Views/Pages/Windows/WindowsPane.h"
#include "Views/Shell/ContentView.h"
#include "Views/Shell/SecondaryPageLayer.h"
#include "XdgSandbox.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

// The launcher and settings pages at the default and the smallest window, with the rail collapsed
// and expanded: everything fits, nothing is cut. With TOLVANE_SHOT_DIR set, each case is saved
// as a picture for a look by eye.
class PagesLayoutTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The program's own look, so the pictures show what a user sees.
    void initTestCase() { TolvaneApp::applyDarkAppearance(); }
    void init() { QFile::remove(ProgramSettings::filePath()); }
    void pagesFit_data();
    void pagesFit();

  private:
    XdgSandbox m_sandbox;
    ShellFixture m_shell;
};

namespace {
QRect inPane(const QWidget *widget, const QWidget *pane) {
    return QRect(widget->mapTo(pane, QPoint(0, 0)), widget->size());
}

void saveShot(QWidget *view, const QString &name) {
    const QString dir = qEnvironmentVariable("TOLVANE_SHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    view->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
} // namespace

void PagesLayoutTest::pagesFit_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("expanded");
    QTest::newRow("1380x860") << QSize(1380, 860) << false;
    QTest::newRow("1380x860 expanded") << QSize(1380, 860) << true;
    QTest::newRow("1100x700") << QSize(1100, 700) << false;
    QTest::newRow("1100x700 expanded") << QSize(1100, 700) << true;
}

void PagesLayoutTest::pagesFit() {
    QFETCH(QSize, size);
    QFETCH(bool, expanded);
    // Two of the three default project folders exist: the card shows the third as missing.
    QDir().mkpath(QDir::homePath() + QStringLiteral("/至关重要"));
    QDir().mkpath(QDir::homePath() + QStringLiteral("/至关重要的lab"));
    // A window list with an untitled window and the accessibility bus off: the banner says why.
    m_shell.accessibility->setTrusted(false);
    m_shell.windowServer->setWindows(QList<ServerWindow>{
        serverWindow(71, 4242, QStringLiteral("Editor"), QStringLiteral("notes — ~/src/tolvane")),
        serverWindow(72, 4243, QStringLiteral("Electron"), std::nullopt)});
    ContentView view(m_shell.context());
    view.resize(size);
    view.setSidebarExpanded(expanded);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QString name =
        QStringLiteral("%1x%2%3").arg(size.width()).arg(size.height()).arg(expanded ? "-expanded" : "");

    view.setSidebarSelection(SidebarItem::launcher);
    auto *pane = qobject_cast<LauncherPane *>(view.layerWidget(ContentView::PageLayer::launcher));
    QVERIFY(pane);
    QTRY_COMPARE(pane->tileArea()->grid()->tiles().size(), 8);
    const int leading = view.chromeLeading();

    // Top row: pills, at least 8 (plus spacing) of gap, the search group, the button, 14 from the edge.
    const QRect lastPill = inPane(pane->categoryPills().last(), pane);
    const QRect search = inPane(pane->searchField()->parentWidget(), pane);
    const QRect button = inPane(pane->newActionButton(), pane);
    QVERIFY(inPane(pane->categoryPills().first(), pane).left() >= leading);
    QVERIFY2(search.left() - lastPill.right() > 8,
             qPrintable(QStringLiteral("%1 %2").arg(lastPill.right()).arg(search.left())));
    QVERIFY(button.left() > search.right());
    QCOMPARE(button.right() + 1, pane->width() - 14);
    QCOMPARE(pane->searchField()->width(), 180);

    // Content row: the tiles take the rest, the drawer is 340 and ends 14 from the edge.
    const QRect tiles = inPane(pane->tileArea(), pane);
    const QRect drawer = inPane(pane->drawer(), pane);
    QCOMPARE(tiles.left(), leading);
    QCOMPARE(drawer.width(), LauncherDetailDrawer::drawerWidth);
    QCOMPARE(drawer.right() + 1, pane->width() - 14);
    QCOMPARE(drawer.left() - tiles.right() - 1, 12);
    QCOMPARE(drawer.bottom() + 1, pane->height() - 14);
    for (const LauncherTileCard *tile : pane->tileArea()->grid()->tiles()) {
        QVERIFY(tile->height() >= tile->heightForWidth(tile->width()));
        QVERIFY(tile->triggerButton()->geometry().left() > 120); // room for the context and count
    }
    // The drawer's trigger bar is whole.
    const QRect bar = inPane(pane->drawer()->triggerBar(), pane);
    QVERIFY(bar.bottom() < drawer.bottom());
    saveShot(&view, QStringLiteral("launcher-") + name);
    pane->openActionDialog(std::nullopt);
    QVERIFY(pane->actionDialog());
    QTRY_VERIFY(pane->actionDialog()->isVisible());
    QVERIFY(pane->actionDialog()->width() < size.width());
    saveShot(pane->actionDialog(), QStringLiteral("new-action-dialog"));
    pane->actionDialog()->reject();

    view.setSidebarSelection(SidebarItem::settings);
    auto *settings = qobject_cast<SettingsPane *>(
        static_cast<SecondaryPageLayer *>(view.layerWidget(ContentView::PageLayer::secondary))
            ->body(SidebarItem::settings));
    QVERIFY(settings);
    QTRY_VERIFY(settings->isVisible());
    QVERIFY(inPane(settings, &view).left() >= leading);
    QCOMPARE(settings->column()->width(), SettingsPane::columnMaxWidth);
    TextLabel *note = settings->note();
    QVERIFY(note->height() >= note->heightForWidth(note->width()));
    // The roots card comes first and is whole on screen even in the smallest window.
    const QRect roots = inPane(settings->rootsCard(), settings->viewport());
    QVERIFY2(roots.bottom() < settings->viewport()->height(), qPrintable(QString::number(roots.bottom())));
    QCOMPARE(settings->rootsCard()->rows().size(), 3);
    saveShot(&view, QStringLiteral("settings-") + name);
    // And the rest of the page: the session's notes.
    settings->ensureWidgetVisible(settings->note());
    saveShot(&view, QStringLiteral("settings-notes-") + name);

    view.setSidebarSelection(SidebarItem::windows);
    const QFuture<void> scanned = view.windowCatalog().reload(false);
    QTRY_VERIFY(scanned.isFinished());
    auto *windows = qobject_cast<WindowsPane *>(
        static_cast<SecondaryPageLayer *>(view.layerWidget(ContentView::PageLayer::secondary))
            ->body(SidebarItem::windows));
    QVERIFY(windows);
    QTRY_COMPARE(windows->banner(), WindowsPane::Banner::accessibility);
    saveShot(&view, QStringLiteral("windows-banner-") + name);
}

QTEST_MAIN(PagesLayoutTest)
#include "PagesLayoutTest.moc"
