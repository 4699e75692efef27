/*
 * Tests the map HUD overlay by putting it over a fake map in a window of the main window's size,
 * feeding it models, and checking sizes, positions, visibility, fades, the input mask and which
 * clicks fall through to the map. Each test builds a Page, gives the overlay a model from
 * shownModel (changed as needed), and for on-screen checks shows the page and waits for the reveal
 * before measuring, because bands animate into place. The list and feed height rules are checked
 * both as static functions and through the panels they size. The overlay's action callbacks are
 * replaced with lambdas that record what a click asked for.
 */
#include "Views/Pages/Map/HalvexHUDOverlay.h"
#include "HUDSamples.h"
#include "Services/MotionGate.h"
#include "Views/Kit/DarkFadeScroll.h"
#include "Views/Kit/FloatingCapsuleButton.h"
#include "Views/Pages/Map/HalvexSkeletonBlock.h"
#include "Views/Pages/Map/Overlay/DetailDockCard.h"
#include "Views/Pages/Map/Overlay/HUDActivityHolder.h"
#include "Views/Pages/Map/Overlay/HUDProjectsHolder.h"
#include "Views/Pages/Map/POIListSkeleton.h"
#include "Views/Pages/Map/POIRowSkeleton.h"
#include "Views/Pages/Map/Tactical/TacticalActivityRow.h"
#include "Views/Pages/Map/Tactical/TacticalGlassPanel.h"
#include "Views/Pages/Map/Tactical/TacticalHUDActionButton.h"
#include "Views/Pages/Map/Tactical/TacticalMapToolbar.h"
#include "Views/Pages/Map/Tactical/TacticalPOIRow.h"
#include "Views/Pages/Map/Tactical/TacticalSearchClockBar.h"
#include "Views/Pages/Map/Tactical/TacticalTelemetryBar.h"
#include "WidgetProbe.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

using Model = HalvexHUDOverlay::Model;

namespace {
// Every Page has this size, and shownModel's default list budget comes from it: 0.382 × 860 =
// 328.52.
constexpr QSize pageSize(1380, 860);

// Flushes pending events for a few rounds so deferred layout and paint work lands before paint
// counters are attached or read.
void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The map under the overlay: dark, and counting the presses and moves that reach it.
class FakeMap : public QWidget {
  public:
    using QWidget::QWidget;
    // Counts each press that reaches the map, so a test can tell clicks that fell through the
    // overlay from those the overlay took.
    int presses = 0;
    int drags = 0;

  protected:
    // A dark fill, so the overlay is painted over a map-like background.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(20, 26, 34)); }
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    // Counts a move only while a button is held, so hovering does not count as a drag.
    void mouseMoveEvent(QMouseEvent *event) override { drags += event->buttons() != Qt::NoButton; }
};

// A page of the main window's size: the map with the overlay over it.
struct Page {
    // Declared before the window, so it is destroyed after it; the overlay, a child of the window,
    // never outlives the gate it holds a reference to.
    MotionGate gate;
    QWidget window;
    // The map is made before the overlay; later siblings stack above earlier ones, so the overlay
    // lies on top and must pass through the clicks it does not take.
    FakeMap *map = new FakeMap(&window);
    HalvexHUDOverlay *overlay = new HalvexHUDOverlay(gate, &window);

    // Both cover the whole window; a test that resizes the window must also reset the overlay's
    // geometry itself.
    Page() {
        window.resize(pageSize);
        map->setGeometry(window.rect());
        overlay->setGeometry(window.rect());
    }
    // Returns whether the window was exposed; callers verify it before measuring anything on
    // screen.
    bool show() {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    // The reveal has run: every part at its place, fully opaque.
    bool revealed() {
        // The reveal counts as done once the telemetry bar has reached y 10 and the toolbar no
        // longer carries a fade effect; it waits up to qWaitFor's default timeout.
        return QTest::qWaitFor(
            [this] { return overlay->telemetryBar()->y() == 10 && !overlay->toolbar()->graphicsEffect(); });
    }
    // Clicks go through the window handle, so Qt picks whichever child is under the point, the map
    // or an overlay part, exactly as a real click would.
    void click(QPoint at) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at); }
};

// Builds a fully revealed model with the given number of sample projects; chromeLeading 242 puts
// the left column at x 242.
Model shownModel(int projects = 5, qreal maxListHeight = 0.382 * pageSize.height()) {
    Model model;
    model.chromeLeading = 242;
    model.maxListHeight = maxListHeight;
    model.projects = HUDSamples::projects(projects);
    // The feed is every project's recent commits, in project order, so feed row indices follow the
    // project list.
    for (const GitProject &project : std::as_const(model.projects))
        model.activity += project.recentCommits;
    model.projectCount = int(model.projects.size());
    model.activityCount = int(model.activity.size());
    // All three reveal flags on, so every band starts its reveal as soon as the page is shown.
    model.revealTop = model.revealLists = model.revealToolbar = true;
    return model;
}
} // namespace

// Each slot builds its own Page, so no overlay state carries between tests.
class HalvexHUDOverlayTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void listHeight_data() {
        QTest::addColumn<qreal>("maxListHeight");
        QTest::addColumn<int>("projects");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<int>("list");
        // Budget 400 with 3 projects gives a 140-point list; with 20 the list stops at 340. With
        // budget 100, two rows give 80 and one row 52.
        QTest::newRow("three rows") << 400.0 << 3 << false << 140;
        QTest::newRow("twenty rows fill the budget") << 400.0 << 20 << false << 340;
        QTest::newRow("small budget, two rows") << 100.0 << 2 << false << 80;
        QTest::newRow("small budget, one row") << 100.0 << 1 << false << 52;
        // While loading, the list is sized for six skeleton rows at 44 points each plus 8, that is
        // 272, whatever the project count; the empty list gets the same 52 as a single row.
        QTest::newRow("loading, no projects") << 1000.0 << 0 << true << 6 * 44 + 8;
        QTest::newRow("empty") << 1000.0 << 0 << false << 52;
        QTest::newRow("loading with projects") << 1000.0 << 2 << true << 6 * 44 + 8;
    }
    void listHeight() {
        QFETCH(qreal, maxListHeight);
        QFETCH(int, projects);
        QFETCH(bool, loading);
        QFETCH(int, list);
        // The table is checked first against rowCount and listHeight together, then through a live
        // overlay, so the two cannot drift apart.
        QCOMPARE(HUDProjectsHolder::listHeight(maxListHeight, HUDProjectsHolder::rowCount(projects, loading)),
                 qreal(list));
        Page page;
        Model model = shownModel(projects, maxListHeight);
        model.isLoading = loading;
        page.overlay->setModel(model);
        // The panel is 280 wide and 60 taller than its list: three rows under budget 400 give 280
        // × 200.
        QCOMPARE(page.overlay->projectsHolder()->panel()->size(), QSize(280, list + 60));
        // Rows are built for every project even while loading and the skeleton is shown in their
        // place.
        QCOMPARE(page.overlay->projectsHolder()->rows().size(), projects);
    }

    void feedHeight_data() {
        QTest::addColumn<qreal>("maxListHeight");
        QTest::addColumn<int>("feed");
        // 0.62 × 150 is 93, below the floor, so the feed is raised to 120; 0.62 × 400 is 248,
        // above it, and kept.
        QTest::newRow("raised to 120") << 150.0 << 120;
        QTest::newRow("0.62 of the budget") << 400.0 << 248;
    }
    void feedHeight() {
        QFETCH(qreal, maxListHeight);
        QFETCH(int, feed);
        QCOMPARE(HUDActivityHolder::feedHeight(maxListHeight), qreal(feed));
        Page page;
        page.overlay->setModel(shownModel(3, maxListHeight));
        // The feed panel is 340 wide and 36 taller than its feed: budget 400 gives 340 × 284.
        QCOMPARE(page.overlay->activityHolder()->panel()->size(), QSize(340, feed + 36));
    }

    void loadingAndEmpty() {
        Page page;
        Model model = shownModel(0);
        model.activity.clear();
        model.isLoading = true;
        page.overlay->setModel(model);
        HUDProjectsHolder *projects = page.overlay->projectsHolder();
        HUDActivityHolder *activity = page.overlay->activityHolder();
        // isVisibleTo is used because the window is not shown yet; plain isVisible would be false
        // for every child.
        QVERIFY(projects->skeleton()->isVisibleTo(projects));
        // Six skeleton rows in the list, matching the 6 × 44 sizing of the loading list; the feed
        // shows twelve skeleton blocks.
        QCOMPARE(projects->skeleton()->findChildren<POIRowSkeleton *>().size(), 6);
        QVERIFY(!projects->emptyLabel()->isVisibleTo(projects));
        QVERIFY(activity->skeleton()->isVisibleTo(activity));
        QCOMPARE(activity->skeleton()->findChildren<HalvexSkeletonBlock *>().size(), 12);
        QVERIFY(page.show());
        QVERIFY(page.revealed());
        saveShot(page.overlay, QStringLiteral("overlay-loading"));

        // Once loading ends with nothing to list, both skeletons give way to empty labels.
        model.isLoading = false;
        page.overlay->setModel(model);
        QVERIFY(!projects->skeleton()->isVisibleTo(projects));
        QVERIFY(projects->emptyLabel()->isVisibleTo(projects));
        QCOMPARE(projects->emptyLabel()->text(), QStringLiteral("未发现文件夹"));
        QVERIFY(activity->emptyLabel()->isVisibleTo(activity));
        QCOMPARE(activity->emptyLabel()->text(), QStringLiteral("暂无提交记录"));
        // A filter other than all changes the empty text, since the filter hid the projects.
        model.poiFilter = POIListFilter::pending;
        page.overlay->setModel(model);
        QCOMPARE(projects->emptyLabel()->text(), QStringLiteral("无匹配筛选结果"));
        // A search that matches nothing says so, as the search field's hint does.
        model.searchText = QStringLiteral("zz");
        // The filter is still pending here, so the search's text wins over the filter's when both
        // apply.
        page.overlay->setModel(model);
        QCOMPARE(projects->emptyLabel()->text(), QStringLiteral("无匹配基地"));
        // A search of spaces counts as no search: with the filter back at all, the default empty
        // text returns.
        model.searchText = QStringLiteral("  ");
        model.poiFilter = POIListFilter::all;
        page.overlay->setModel(model);
        QCOMPARE(projects->emptyLabel()->text(), QStringLiteral("未发现文件夹"));
    }

    void foldedCapsules() {
        Page page;
        Model model = shownModel(0);
        model.activity = HUDSamples::project(QStringLiteral("atlas"), 3).recentCommits;
        // The feed capsule below shows 3, the number of feed entries, not this activityCount of
        // 40.
        model.activityCount = 40;
        model.projectsExpanded = model.activityExpanded = false;
        std::optional<bool> projectsExpanded;
        // The overlay only asks to expand through this callback; the test checks the request, not
        // an unfold.
        page.overlay->actions.setProjectsExpanded = [&](bool on) { projectsExpanded = on; };
        page.overlay->setModel(model);
        FloatingCapsuleButton *projectCapsule = page.overlay->projectsHolder()->capsule();
        FloatingCapsuleButton *feedCapsule = page.overlay->activityHolder()->capsule();
        QCOMPARE(projectCapsule->title(), QStringLiteral("项目落点 (0)"));
        QCOMPARE(feedCapsule->title(), QStringLiteral("Git 动态 (3)"));
        // Folded from the start, the panel is not shown at all; only the capsule stands in the
        // column.
        QVERIFY(!page.overlay->projectsHolder()->panel()->isVisibleTo(page.overlay));
        QVERIFY(page.show());
        QVERIFY(page.revealed());
        // The project capsule at the column's top left, the feed capsule at the right edge.
        QCOMPARE(projectCapsule->mapTo(page.overlay, QPoint(0, 0)), QPoint(242, 64));
        QCOMPARE(feedCapsule->mapTo(page.overlay, QPoint(feedCapsule->width(), 0)),
                 QPoint(pageSize.width() - 14, 64));
        page.click(projectCapsule->mapTo(&page.window, projectCapsule->rect().center()));
        // The click on the capsule asked for expansion and did not fall through to the map.
        QCOMPARE(projectsExpanded, std::optional(true));
        QCOMPARE(page.map->presses, 0);
    }

    // On screen, folding cross-fades the panel into its capsule: both are shown, and the holder
    // has room for both, until the 0.22 s swap ends; unfolding runs back the same way.
    void foldCrossFades() {
        Page page;
        Model model = shownModel(3);
        page.overlay->setModel(model);
        QVERIFY(page.show());
        QVERIFY(page.revealed());
        HUDProjectsHolder *holder = page.overlay->projectsHolder();
        // Taken before folding, to show the holder keeps this size through the swap and returns to
        // it after.
        const QSize unfolded = holder->size();
        const auto shown = [holder] {
            return std::pair(holder->capsule()->isVisibleTo(holder), holder->panel()->isVisibleTo(holder));
        };
        QCOMPARE(shown(), std::pair(false, true));

        model.projectsExpanded = false;
        page.overlay->setModel(model);
        QCOMPARE(shown(), std::pair(true, true));
        QCOMPARE(holder->size(), unfolded);
        // The fading panel carries a graphics effect during the swap; it is gone once the swap
        // ends.
        QVERIFY(holder->panel()->graphicsEffect());
        QVERIFY(QTest::qWaitFor([&] { return shown() == std::pair(true, false); }, 1000));
        // When the swap ends, the holder shrinks to the capsule's own size hint.
        QCOMPARE(holder->size(), holder->capsule()->sizeHint());
        QVERIFY(!holder->capsule()->graphicsEffect());
        // The mask follows the shrunk holder: the capsule still takes clicks, while the spot near
        // the old panel's foot is left to the map.
        QVERIFY(page.overlay->mask().contains(holder->capsule()->mapTo(page.overlay, QPoint(4, 4))));
        QVERIFY(
            !page.overlay->mask().contains(holder->mapTo(page.overlay, QPoint(20, unfolded.height() - 4))));

        model.projectsExpanded = true;
        page.overlay->setModel(model);
        QCOMPARE(shown(), std::pair(true, true));
        QVERIFY(QTest::qWaitFor([&] { return shown() == std::pair(false, true); }, 1000));
        QCOMPARE(holder->size(), unfolded);
        // Unfolded and settled, the panel is drawn without an effect again.
        QVERIFY(!holder->panel()->graphicsEffect());
    }

    // A commit selects its project only while that project is listed.
    void commitSelectsListedProject() {
        Page page;
        Model model = shownModel(2);
        const GitProject hidden = HUDSamples::project(QStringLiteral("hidden"), 1);
        // The first feed row is a commit of a project that is not listed.
        model.activity.prepend(hidden.recentCommits.first());
        QList<QString> selected;
        page.overlay->actions.onSelect = [&](const GitProject &project) { selected << project.name; };
        page.overlay->setModel(model);
        QVERIFY(page.show());
        QVERIFY(page.revealed());
        const QList<TacticalActivityRow *> rows = page.overlay->activityHolder()->rows();
        // One foreign commit plus the two listed projects' commits give three rows; the ends are
        // flagged first and last.
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows[0]->isFirst() && rows[2]->isLast());
        page.click(rows[0]->mapTo(&page.window, rows[0]->rect().center()));
        // Clicking the unlisted project's commit selects nothing.
        QCOMPARE(selected, QList<QString>());
        page.click(rows[1]->mapTo(&page.window, rows[1]->rect().center()));
        // The second row is the first listed project's commit, so it selects that project.
        QCOMPARE(selected, QList<QString>{model.projects[0].name});
    }

    // A change that keeps what every row shows repaints no row; a new selection repaints the list.
    void unchangedRowsAreNotRepainted() {
        Page page;
        Model model = shownModel(4, 1000);
        page.overlay->setModel(model);
        QVERIFY(page.show());
        QVERIFY(page.revealed());
        // Settling before the counters are attached keeps the first paint out of the counts.
        settle();
        const QList<TacticalPOIRow *> rows = page.overlay->projectsHolder()->rows();
        QCOMPARE(rows.size(), 4);
        std::vector<std::unique_ptr<PaintCounter>> paints;
        for (TacticalPOIRow *row : rows)
            paints.push_back(std::make_unique<PaintCounter>(row));
        PaintCounter dockPaints(page.overlay->dock());

        // The same model again, then changes to fields the test expects no row to draw: a
        // latitude, a remote, the search hint and the project count.
        page.overlay->setModel(model);
        model.projects[1].latitude += 1;
        model.projects[2].remoteURL.reset();
        model.searchHint = QStringLiteral("4 个匹配");
        model.projectCount = 9;
        page.overlay->setModel(model);
        settle();
        for (const auto &counter : paints)
            QCOMPARE(counter->count(), 0);

        // A new selection must repaint the row it lands on, while the hidden dock stays unpainted.
        model.selectedID = model.projects[2].id;
        page.overlay->setModel(model);
        settle();
        QVERIFY(paints[2]->count() > 0);
        QCOMPARE(dockPaints.count(), 0);
        // The rows are the same widgets as before.
        QCOMPARE(page.overlay->projectsHolder()->rows(), rows);
    }

    // A highlighted row stops the list's creep; the keyboard's is brought into view, wherever the
    // creep had taken the list.
    void highlightHoldsTheListAndShowsItsRow() {
        Page page;
        // 24 projects overflow the list, so it scrolls on its own (the creep) once shown.
        Model model = shownModel(24);
        page.overlay->setModel(model);
        QVERIFY(page.show());
        QVERIFY(page.revealed());
        DarkFadeScroll *scroll = page.overlay->projectsHolder()->scroll();
        QVERIFY(scroll->isTicking());
        // Within the frame, and clear of its fading foot unless the list has no further to go.
        const auto shown = [scroll](const TacticalPOIRow *row) {
            const QRect at(row->mapTo(scroll->viewport(), QPoint(0, 0)), row->size());
            const int height = scroll->viewport()->height();
            // At the end of the scroll the fading foot hides nothing further, so the row may reach
            // the viewport's full height; elsewhere it must end above 92% of it.
            const bool atEnd = scroll->scrollOffset() >= scroll->widget()->height() - height;
            return at.top() >= 0 && at.bottom() < (atEnd ? height : height * 0.92);
        };
        // Last, first and middle rows, so the list has to move down, up and back into the middle.
        for (const int index : {23, 0, 12}) {
            model.listHoverID = model.projects[index].id;
            page.overlay->setModel(model);
            const TacticalPOIRow *row = page.overlay->projectsHolder()->rows().at(index);
            QVERIFY2(shown(row), qPrintable(QString::number(index)));
            QVERIFY(!scroll->isTicking());
        }
        // With no highlighted row, the creep resumes.
        model.listHoverID.reset();
        page.overlay->setModel(model);
        QVERIFY(scroll->isTicking());
    }

    // What the panels cover of the map, edge by edge, for the camera to centre a selection in the
    // rest: the bars above, the lists beside, the dock below (where it will stand).
    void coveredMarginsFollowThePanels() {
        Page page;
        Model model = shownModel(3);
        QList<QMargins> told;
        // Records every margin the overlay reports, to check the latest matches the layout.
        connect(page.overlay, &HalvexHUDOverlay::coveredMarginsChanged, this,
                [&told](const QMargins &covered) { told << covered; });
        page.overlay->setModel(model);
        QVERIFY(page.show());
        QVERIFY(page.revealed());
        const auto expected = [&page] {
            const HalvexHUDOverlay *overlay = page.overlay;
            // Left: the project column's right edge plus 12; top: below the search bar plus 10;
            // right: from the feed column to the edge plus 12; bottom: 14 plus the dock's height
            // plus 10, counted even while no dock is shown.
            return QMargins(overlay->projectsHolder()->geometry().right() + 1 + 12,
                            overlay->searchBar()->geometry().bottom() + 1 + 10,
                            overlay->width() - overlay->activityHolder()->x() + 12,
                            14 + overlay->dock()->height() + 10);
        };
        QCOMPARE(page.overlay->coveredMargins(), expected());
        QCOMPARE(told.constLast(), expected());
        page.window.resize(1100, 700);
        page.overlay->setGeometry(page.window.rect());
        // After resizing, the new margins arrive once the resize has been handled, hence the
        // polled comparison.
        QTRY_COMPARE(told.constLast(), expected());
        // At width 1100 the feed column starts at 1100 − 14 − 340 = 746, so the right margin is
        // 1100 − 746 + 12 = 366.
        QCOMPARE(told.constLast().right(), 340 + 14 + 12);
    }

    void dockAndBottomBand() {
        Page page;
        Model model = shownModel(3);
        page.overlay->setModel(model);
        QVERIFY(page.show());
        QVERIFY(page.revealed());
        // With no dock, the bottom band keeps 14 from the trailing edge and the toolbar ends 14
        // above the bottom, at 846.
        QCOMPARE(page.overlay->bottomTrailingPadding(), 14);
        QCOMPARE(page.overlay->toolbar()->geometry().bottom() + 1, pageSize.height() - 14);
        QVERIFY(!page.overlay->dock()->isVisible());

        model.selectedID = model.projects[1].id;
        model.selectedProject = model.projects[1];
        page.overlay->setModel(model);
        DetailDockCard *dock = page.overlay->dock();
        QTRY_COMPARE(dock->geometry().bottom() + 1, pageSize.height() - 14);
        // With a dock the trailing padding becomes 20: the dock runs from x 242 to 1360 and its
        // foot sits at 846.
        QCOMPARE(page.overlay->bottomTrailingPadding(), 20);
        QCOMPARE(dock->geometry().left(), 242);
        QCOMPARE(dock->geometry().right() + 1, pageSize.width() - 20);
        QCOMPARE(dock->project(), model.projects[1]);
        QTRY_VERIFY(!dock->graphicsEffect());
        // The toolbar moves up to stand 10 above the dock.
        QCOMPARE(page.overlay->toolbar()->geometry().bottom() + 1 + 10, dock->y());
        saveShot(page.overlay, QStringLiteral("overlay-dock"));

        // Another project: the same card shows it.
        model.selectedID = model.projects[2].id;
        model.selectedProject = model.projects[2];
        page.overlay->setModel(model);
        // Selecting another project reuses the same dock widget.
        QCOMPARE(page.overlay->dock(), dock);
        QCOMPARE(dock->project(), model.projects[2]);

        int cleared = 0;
        page.overlay->actions.onClearSelection = [&] { ++cleared; };
        // The fifth dock button asks to clear the selection; the overlay only reports the request,
        // and the test clears the selection in the model itself.
        QWidget *close = dock->buttons()[4];
        page.click(close->mapTo(&page.window, close->rect().center()));
        QCOMPARE(cleared, 1);
        model.selectedID.reset();
        model.selectedProject.reset();
        page.overlay->setModel(model);
        QTRY_VERIFY(!dock->isVisible());
        // With the dock gone, the toolbar returns to the bottom band.
        QCOMPARE(page.overlay->toolbar()->geometry().bottom() + 1, pageSize.height() - 14);
    }

    // Clicks and drags between the panels reach the map; clicks on the panels do not.
    void emptyAreasPassToTheMap() {
        Page page;
        Model model = shownModel(5);
        QList<QString> selected;
        page.overlay->actions.onSelect = [&](const GitProject &project) { selected << project.name; };
        page.overlay->setModel(model);
        QVERIFY(page.show());
        QVERIFY(page.revealed());
        saveShot(page.overlay, QStringLiteral("overlay"));

        // The left column spans 242 to 522 and the right starts at 1026, so x 800 lies between
        // them.
        const QPoint between(800, 300);    // between the two columns
        const QPoint belowLists(400, 600); // between the bands
        QVERIFY(!page.overlay->interactiveRegion().contains(between));
        page.click(between);
        page.click(belowLists);
        QCOMPARE(page.map->presses, 2);
        // A press outside the panels starts a drag that the map receives, move by move.
        QTest::mousePress(page.window.windowHandle(), Qt::LeftButton, {}, between);
        QTest::mouseMove(page.window.windowHandle(), between + QPoint(40, 20));
        QTest::mouseMove(page.window.windowHandle(), between + QPoint(80, 40));
        QTest::mouseRelease(page.window.windowHandle(), Qt::LeftButton, {}, between + QPoint(80, 40));
        QVERIFY(page.map->drags > 0);

        const int presses = page.map->presses;
        TacticalPOIRow *first = page.overlay->projectsHolder()->rows().first();
        // A click on the first row selects its project and does not reach the map.
        page.click(first->mapTo(&page.window, QPoint(60, first->height() / 2)));
        QCOMPARE(selected, QList<QString>{model.projects[0].name});
        // (300, 30) lies in the telemetry bar, which runs from x 242 to 522 and y 10 to 54.
        page.click(QPoint(300, 30)); // the status bar
        QWidget *toolbar = page.overlay->toolbar();
        page.click(toolbar->mapTo(&page.window, QPoint(toolbar->width() - 4, 4)));
        QCOMPARE(page.map->presses, presses);
    }

    // Each band fades in while rising 6 points when its flag turns on; until then it takes no clicks.
    void stagedReveal() {
        Page page;
        Model model = shownModel(3);
        model.revealTop = model.revealLists = model.revealToolbar = false;
        page.overlay->setModel(model);
        QVERIFY(page.show());
        QVERIFY(!page.overlay->telemetryBar()->isVisible());
        QVERIFY(!page.overlay->projectsHolder()->isVisible());
        QVERIFY(!page.overlay->toolbar()->isVisible());
        // With nothing revealed, a click on the status bar's spot reaches the map.
        page.click(QPoint(300, 30));
        QCOMPARE(page.map->presses, 1);

        model.revealTop = true;
        page.overlay->setModel(model);
        // Just after its flag turns on, the bar still sits below its place and rises to 10.
        QVERIFY(page.overlay->telemetryBar()->y() > 10);
        QTRY_COMPARE(page.overlay->telemetryBar()->y(), 10);
        QTRY_VERIFY(!page.overlay->telemetryBar()->graphicsEffect());
        // Bands reveal one at a time: the lists stay hidden until their own flag is on.
        QVERIFY(!page.overlay->projectsHolder()->isVisible());
        model.revealLists = model.revealToolbar = true;
        page.overlay->setModel(model);
        QTRY_COMPARE(page.overlay->projectsHolder()->y(), 64);
        QTRY_COMPARE(page.overlay->toolbar()->geometry().bottom() + 1, pageSize.height() - 14);
        // The revealed bar now takes the click, so the map's count stays at 1.
        page.click(QPoint(300, 30));
        QCOMPARE(page.map->presses, 1);
    }

    // The left column starts after the sidebar; the right column hugs the right edge.
    void columns() {
        Page page;
        Model model = shownModel(3);
        // With chromeLeading 82, the left column starts at 82.
        model.chromeLeading = 82;
        page.overlay->setModel(model);
        QVERIFY(page.show());
        QVERIFY(page.revealed());
        QCOMPARE(page.overlay->telemetryBar()->geometry(), QRect(82, 10, 280, 44));
        QCOMPARE(page.overlay->projectsHolder()->pos(), QPoint(82, 64));
        // The right column is 340 wide and stands 14 from the edge: x = 1380 − 14 − 340 = 1026.
        QCOMPARE(page.overlay->searchBar()->geometry(), QRect(pageSize.width() - 14 - 340, 10, 340, 44));
        QCOMPARE(page.overlay->activityHolder()->pos(), QPoint(pageSize.width() - 14 - 340, 64));
        QCOMPARE(page.overlay->toolbar()->x(), 82);
    }
};

// A full application, because these tests show widgets and need a window.
QTEST_MAIN(HalvexHUDOverlayTest)
#include "HalvexHUDOverlayTest.moc"
