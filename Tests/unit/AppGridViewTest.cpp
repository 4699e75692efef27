/*
 * Each test builds an AppGridView, passing true as its last argument, over an AppCatalog fed by a
 * FakeWorkspace, reloads the catalog and waits for reloadFinished before it reads the page's
 * state, items and tiles. The MotionGate and IconLoader are fields shared by all tests, and the
 * loader reads from a FakeIconSource whose hold and release keep icon lookups pending on demand.
 * Search text set on the catalog reaches the page at once, so no second wait is needed after
 * setSearchText. The tile tests show the page at a fixed size so tiles get real geometry and are
 * painted.
 */
#include "Views/Pages/Running/AppGridView.h"
#include "AppSamples.h"
#include "FakeIconSource.h"
#include "FakeWorkspace.h"
#include "Services/AppCatalog.h"
#include "Services/IconLoader.h"
#include "Services/MotionGate.h"
#include "Views/Kit/EmptyStateView.h"
#include "Views/Kit/PlainToolTip.h"
#include "Views/Pages/Running/AppTile.h"

#include <QSignalSpy>
#include <QTest>

using namespace AppSamples;

// The applications grid in running-only mode: its three states, the running filter with the
// search, tiles with their help and icons, and launching on click.
class AppGridViewTest : public QObject {
    Q_OBJECT
    MotionGate m_gate;
    // Shared so the test keeps a handle on the same source the loader reads, to set colours, hold
    // lookups and count them; it is declared before m_icons, so it is already built when m_icons
    // is initialised from it.
    std::shared_ptr<FakeIconSource> m_iconSource = std::make_shared<FakeIconSource>();
    IconLoader m_icons{m_iconSource};

    // The spy is made before reload so the finishing signal is counted, and the wait needs reload
    // to finish later in the event loop; a failing QVERIFY here returns from this helper only, and
    // the calling test then goes on.
    static void load(AppCatalog &catalog) {
        QSignalSpy finished(&catalog, &AppCatalog::reloadFinished);
        catalog.reload();
        QVERIFY(finished.wait());
    }

  private Q_SLOTS:
    void states();
    // Rows for runningFilter, which QTest pairs with it by the _data suffix.
    void runningFilter_data();
    void runningFilter();
    void tileHelpAndLaunch();
    void tileShowsAPlaceholderUntilItsIconArrives();
};

void AppGridViewTest::states() {
    FakeWorkspace workspace;
    const DesktopEntry clock = entry(QStringLiteral("org.x.Clock"), QStringLiteral("Clock"));
    workspace.setInstalled({clock, entry(QStringLiteral("term"), QStringLiteral("Terminal"))});
    AppCatalog catalog(workspace);
    // Built before the first reload so the page sees the scanning state and every change after it.
    AppGridView page(catalog, m_gate, m_icons, true);
    QSignalSpy finished(&catalog, &AppCatalog::reloadFinished);
    catalog.reload();
    QCOMPARE(page.state(), AppGridView::State::scanning); // loading with an empty list
    QVERIFY(finished.wait());
    QCOMPARE(page.state(), AppGridView::State::empty);
    QCOMPARE(page.emptyState()->title(), QStringLiteral("当前没有运行中的应用"));
    QCOMPARE(page.emptyState()->hint(), QStringLiteral("试试清空搜索或切换分段"));
    // Only Clock runs; Terminal stays installed but not running, so the next reload should give
    // one tile.
    workspace.setRunning({running(clock)});
    catalog.reload();
    QCOMPARE(page.state(), AppGridView::State::empty); // a reload with a list keeps the page as it is
    QVERIFY(finished.wait());
    QCOMPARE(page.state(), AppGridView::State::grid);
    QCOMPARE(page.tiles().size(), 1);
    QCOMPARE(page.tiles().first()->app().name, QStringLiteral("Clock"));
    QVERIFY(page.tiles().first()->app().isRunning);
    // A search with no running match still speaks of running applications.
    catalog.setSearchText(QStringLiteral("terminal"));
    // The search leaves no running match, so the page falls back to the empty state with the same
    // title as before.
    QCOMPARE(page.state(), AppGridView::State::empty);
    QCOMPARE(page.emptyState()->title(), QStringLiteral("当前没有运行中的应用"));
}

void AppGridViewTest::runningFilter_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty") << QString() << QStringList{"Clock", "Editor", "Viewer"};
    QTest::newRow("blanks") << QStringLiteral("   ") << QStringList{"Clock", "Editor", "Viewer"};
    // Leading and trailing blanks and capitals still match Clock, so the search is trimmed and
    // case-insensitive.
    QTest::newRow("capitals with spaces") << QStringLiteral("  CLO ") << QStringList{"Clock"};
    // Matches the identifier org.gnome.TextEditor, not the shown name Editor.
    QTest::newRow("identifier fragment") << QStringLiteral("gnome") << QStringList{"Editor"};
    // Mail is installed but not running, so a match on it must not show.
    QTest::newRow("not running") << QStringLiteral("mail") << QStringList();
    // As the row's name says, text found only in an entry's path gives no match.
    QTest::newRow("path only") << QStringLiteral("applications") << QStringList();
}

void AppGridViewTest::runningFilter() {
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    FakeWorkspace workspace;
    const DesktopEntry clock = entry(QStringLiteral("clock"), QStringLiteral("Clock"));
    const DesktopEntry editor = entry(QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Editor"));
    const DesktopEntry viewer = entry(QStringLiteral("viewer"), QStringLiteral("Viewer"));
    workspace.setInstalled({clock, editor, viewer, entry(QStringLiteral("mail"), QStringLiteral("Mail"))});
    workspace.setRunning({running(clock), running(editor), running(viewer)});
    AppCatalog catalog(workspace);
    catalog.setSegment(HalvexSegment::apps); // the running page ignores the segment
    AppGridView page(catalog, m_gate, m_icons, true);
    load(catalog);
    // No wait follows: the filtered list and the tiles are checked right after the search text
    // changes.
    catalog.setSearchText(search);
    QCOMPARE(names(page.items()), expected);
    QStringList tileNames;
    for (AppTile *tile : page.tiles())
        tileNames.append(tile->app().name);
    // Tiles must follow the same order as the page's items, not just hold the same names.
    QCOMPARE(tileNames, expected);
    QCOMPARE(page.state(), expected.isEmpty() ? AppGridView::State::empty : AppGridView::State::grid);
}

void AppGridViewTest::tileHelpAndLaunch() {
    FakeWorkspace workspace;
    const DesktopEntry clock = entry(QStringLiteral("clock"), QStringLiteral("Clock"));
    workspace.setInstalled({clock});
    workspace.setRunning({running(clock)});
    AppCatalog catalog(workspace);
    AppGridView page(catalog, m_gate, m_icons, true);
    load(catalog);
    // A real size and exposure are needed before tile geometry and width are checked; at this
    // width a tile must come out between 96 and 120 wide.
    page.resize(1100, 650);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    AppTile *tile = page.tiles().first();
    // The tool tip shows the identifier, while the accessible name shows the display name.
    QCOMPARE(tile->toolTip(), plainToolTip(QStringLiteral("clock")));
    QCOMPARE(tile->accessibleName(), QStringLiteral("Clock"));
    QCOMPARE(tile->height(), AppTile::tileHeight);
    QVERIFY(tile->width() >= 96 && tile->width() <= 120);
    // Pressing shows the press; on release over the tile the running application comes forward
    // through its window, and no second copy starts.
    QTest::mousePress(tile, Qt::LeftButton);
    QVERIFY(tile->pressing());
    QCOMPARE(workspace.activatedPids(), QList<qint64>());
    QTest::mouseRelease(tile, Qt::LeftButton);
    // QTRY allows the activation to arrive later through the event loop; the only expected pid is
    // 100.
    QTRY_COMPARE(workspace.activatedPids(), QList<qint64>{100});
    QCOMPARE(workspace.launchRequests(), QStringList());
}

// The icon is looked up off the main thread once the tile is drawn; the placeholder shows meanwhile.
void AppGridViewTest::tileShowsAPlaceholderUntilItsIconArrives() {
    FakeWorkspace workspace;
    DesktopEntry clock = entry(QStringLiteral("clock"), QStringLiteral("Clock"));
    clock.iconName = QStringLiteral("clock-icon");
    workspace.setInstalled({clock});
    workspace.setRunning({running(clock)});
    m_iconSource->setColour(clock.iconName, Qt::green);
    // While held, the source does not answer lookups, so the tile must still be waiting.
    m_iconSource->hold();
    AppCatalog catalog(workspace);
    AppGridView page(catalog, m_gate, m_icons, true);
    load(catalog);
    page.resize(1100, 650);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    AppTile *tile = page.tiles().first();
    // Exactly one lookup for this icon name, started once the shown tile is drawn.
    QTRY_COMPARE(m_iconSource->lookups(clock.iconName), 1);
    QVERIFY(tile->icon().isNull());
    m_iconSource->release();
    QTRY_VERIFY(!tile->icon().isNull());
    // The delivered icon carries the colour the source was told to use for this name.
    QCOMPARE(tile->icon().toImage().pixelColor(24, 24), QColor(Qt::green));
    // The painted tile itself must show the icon: the sample point is in the tile's middle column,
    // 34 points from its top.
    QCOMPARE(tile->grab().toImage().pixelColor(tile->width() / 2, 10 + 24), QColor(Qt::green));
    // No lookup ran on the main thread.
    QCOMPARE(m_iconSource->mainThreadLookups(), 0);
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(AppGridViewTest)
#include "AppGridViewTest.moc"
