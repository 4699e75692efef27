/*
 * Drives a LauncherPane the way a user would, with keys, clicks and typing, then checks the
 * catalog's selection and search text, the commands started, the toast and capsule messages, and
 * what the detail drawer shows. Each test builds its own Fixture, which shows the pane, makes it
 * the active window and waits until the catalog has actions. Nothing is really launched: the
 * recording process launcher keeps each captured run's completion callback, so a test decides when
 * a snippet ends and with what exit code and output. Key scripts given to play are comma-separated
 * steps, each a named key, a modifier chord or a word to type.
 */
#include "Views/Pages/Launcher/LauncherPane.h"
#include "FakeWorkspace.h"
#include "Platform/ProcessLauncher.h"
#include "Services/LauncherCatalog.h"
#include "Services/ProgramSettings.h"
#include "ShellFixture.h"
#include "Views/Kit/DarkFadeScroll.h"
#include "Views/Kit/PaintedButton.h"
#include "Views/Pages/Launcher/LauncherDetailDrawer.h"
#include "Views/Pages/Launcher/LauncherOutcomeView.h"
#include "Views/Pages/Launcher/LauncherStepRow.h"
#include "Views/Pages/Launcher/LauncherTileArea.h"
#include "Views/Pages/Launcher/LauncherTileCard.h"
#include "Views/Pages/Launcher/LauncherTileGrid.h"
#include "Views/Shell/ContentView.h"
#include "WidgetProbe.h"
#include "XdgSandbox.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QWindow>

namespace {
// Records the programs the catalog starts instead of starting them; the test ends them.
class RecordingProcessLauncher : public ProcessLauncher {
  public:
    // Every program with its arguments, program first, from both detached starts and captured
    // runs, in the order they were started.
    QList<QStringList> started;
    // Completion callbacks of captured runs still pending, oldest first; finish takes them from
    // the front.
    QList<std::function<void(const CapturedRun &)>> running;
    // Reports success without starting anything, so the catalog treats the program as started.
    bool startDetached(const QString &program, const QStringList &arguments, const QString &) override {
        started.append(QStringList{program} + arguments);
        return true;
    }
    void startOpener(const QString &, const QStringList &, int, std::function<void(bool)> done) override {
        done(false); // the launcher page opens nothing through here
    }
    void runCaptured(const QString &program, const QStringList &arguments, int, qsizetype,
                     std::function<void(const CapturedRun &)> done) override {
        // The run counts as started at once but ends only when finish is called, so in between the
        // pane sees a busy run.
        started.append(QStringList{program} + arguments);
        running.append(std::move(done));
    }
    // Ends the oldest running program as if it had exited with `exitCode` after printing `output`.
    void finish(int exitCode, const QString &output = {}) {
        CapturedRun run;
        run.ending = CapturedRun::Ending::exited;
        run.exitCode = exitCode;
        run.output = output;
        // A run must be pending here, since takeFirst needs a non-empty list.
        running.takeFirst()(run);
    }
};

// Members are built in declaration order: the workspace and the launcher exist before the catalog
// that takes them, and the catalog and gate before the pane.
struct Fixture {
    FakeWorkspace workspace;
    RecordingProcessLauncher processes;
    LauncherCatalog catalog{workspace, processes};
    MotionGate gate;
    LauncherPane pane{catalog, gate};

    Fixture() {
        pane.resize(1380, 860);
        pane.show();
        // Key clicks go to the pane's window handle, so the pane must be the active window for
        // them to arrive; ready waits for that.
        QApplication::setActiveWindow(&pane);
    }
    // Tests check this before pressing keys: true only once the window is active and the catalog
    // has loaded its actions.
    bool ready() { return QTest::qWaitForWindowActive(&pane) && !catalog.actions().isEmpty(); }
    // Nothing selected gives an empty string, so rows can expect no selection.
    QString selectedID() const { return catalog.selected() ? catalog.selected()->id : QString(); }
    // A key press as the window system delivers it: to the window first.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(pane.windowHandle(), Qt::Key(key), modifiers);
    }
    // Keys written as "Down", "C-k" (Ctrl), "CS-k" (Ctrl+Shift), or a word to type.
    void play(const QString &script) {
        static const QHash<QString, int> named{{"Down", Qt::Key_Down},     {"Up", Qt::Key_Up},
                                               {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},
                                               {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter},
                                               {"Escape", Qt::Key_Escape}};
        for (const QString &step : script.split(u',', Qt::SkipEmptyParts)) {
            // For "CS-k" the prefix is "CS" and the name "k"; for "Down" there is no dash, so the
            // whole step is the name and the prefix is ignored below.
            const QString prefix = step.section(u'-', 0, 0);
            const QString name = step.contains(u'-') ? step.section(u'-', 1) : step;
            Qt::KeyboardModifiers modifiers;
            if (step.contains(u'-')) {
                // A dash in a step always splits off a modifier prefix, so words to type can hold
                // neither '-' nor ','.
                if (prefix.contains(u'C')) modifiers |= Qt::ControlModifier;
                if (prefix.contains(u'S')) modifiers |= Qt::ShiftModifier;
            }
            // Named keys come first; a single letter with modifiers becomes its key code, and
            // anything else is typed one plain character at a time.
            if (named.contains(name))
                press(named.value(name), modifiers);
            else if (name.size() == 1 && modifiers)
                press(Qt::Key_A + (name.at(0).toLower().unicode() - u'a'), modifiers);
            else
                for (const QChar letter : name)
                    QTest::keyClick(pane.windowHandle(), char(letter.unicode()));
        }
    }
};
} // namespace

// m_sandbox lives as long as the test object, so every test runs inside the same sandbox root.
class LauncherPaneTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { QVERIFY(QDir(m_sandbox.root()).exists()); }
    // Removing the settings file before each test keeps values one test stores, such as trigger
    // times, from reaching the next.
    void init() { QFile::remove(ProgramSettings::filePath()); }
    void keyRouting_data();
    void keyRouting();
    void arrowsWalkTheFilteredTiles();
    void returnFiresTheSelection();
    void returnWithoutSelectionDoesNothing();
    void returnFiresOnlyAShownAction_data();
    void returnFiresOnlyAShownAction();
    void lastRunIsRealAndAges();
    void theSelectedTileStaysInView();
    void keysLiveOnlyOnTheLauncherPage();
    void stepChecklistTicksAndResets();
    void copiesReachTheClipboard();
    void statusMessageWinsOverCopyMessage();
    void pillsAndTileButtons();
    void newActionMessageComesAndGoes();
    void theDrawerTellsHowTheLastTriggerWent();

  private:
    XdgSandbox m_sandbox;
};

// Rows give a key script, the selected action it should leave, whether the search field ends
// focused, and the search text expected in both the catalog and the field. The first action starts
// selected; Down or Right moves one forward and Left or Up one back, stopping at the first. While
// the field has focus, arrows stay in the field and the selection does not move.
void LauncherPaneTest::keyRouting_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("searchFocused");
    QTest::addColumn<QString>("searchText");
    const QString first = QStringLiteral("combo-desk-morning");
    const QString second = QStringLiteral("sh-git-status-lab");
    const QString third = QStringLiteral("sc-focus-mode");
    QTest::newRow("down") << QStringLiteral("Down") << second << false << QString();
    // Right twice goes from the first to the third action, Left goes back one to the second.
    QTest::newRow("right right left") << QStringLiteral("Right,Right,Left") << second << false << QString();
    QTest::newRow("down down") << QStringLiteral("Down,Down") << third << false << QString();
    QTest::newRow("up on the first stays") << QStringLiteral("Up") << first << false << QString();
    QTest::newRow("ctrl with an arrow still moves")
        << QStringLiteral("C-Down") << second << false << QString();
    QTest::newRow("ctrl+k focuses the search") << QStringLiteral("C-k") << first << true << QString();
    QTest::newRow("ctrl+shift+k as well") << QStringLiteral("CS-k") << first << true << QString();
    QTest::newRow("arrows go to the focused field")
        << QStringLiteral("C-k,Down,Right") << first << true << QString();
    // The filter hides the selected first action: the drawer keeps it all the same.
    QTest::newRow("typing filters") << QStringLiteral("C-k,lab") << first << true << QStringLiteral("lab");
    QTest::newRow("escape gives the focus up") << QStringLiteral("C-k,Escape") << first << false << QString();
    QTest::newRow("then arrows move again")
        << QStringLiteral("C-k,Escape,Down") << second << false << QString();
    // A second Ctrl+K keeps the field focused, so the Down after it still does not move the
    // selection.
    QTest::newRow("ctrl+k from the field stays there")
        << QStringLiteral("C-k,C-k,Down") << first << true << QString();
    // Escape takes the focus from the field but keeps the filter, so Down walks to the next action
    // matching it.
    QTest::newRow("search then walk the matches")
        << QStringLiteral("C-k,shortcuts,Escape,Down") << QStringLiteral("sc-screenshot-sop") << false
        << QStringLiteral("shortcuts");
}

// The search text is compared in both catalog and field, so the two must stay in step for every
// row.
void LauncherPaneTest::keyRouting() {
    QFETCH(QString, keys);
    QFETCH(QString, selected);
    QFETCH(bool, searchFocused);
    QFETCH(QString, searchText);
    Fixture f;
    QVERIFY(f.ready());
    QVERIFY(f.pane.keysActive());
    f.play(keys);
    QCOMPARE(f.selectedID(), selected);
    QCOMPARE(f.pane.searchFocused(), searchFocused);
    QCOMPARE(f.catalog.searchText(), searchText);
    QCOMPARE(f.pane.searchField()->text(), searchText);
    // Nothing was fired by any of these keys.
    QVERIFY(f.processes.started.isEmpty());
    QVERIFY(f.workspace.openedUrls().isEmpty());
}

void LauncherPaneTest::arrowsWalkTheFilteredTiles() {
    Fixture f;
    QVERIFY(f.ready());
    f.catalog.setCategory(LauncherCategory::sop); // 2, 5, 8; the selection (1) is hidden, kept
    LauncherTileGrid *grid = f.pane.tileArea()->grid();
    // The count label follows the filtered tiles, not the whole catalog.
    QCOMPARE(grid->tiles().size(), 3);
    QCOMPARE(f.pane.tileArea()->countText(), QStringLiteral("3"));
    // The kept selection is hidden, so no shown tile is marked selected while the drawer still
    // shows that action.
    for (const LauncherTileCard *tile : grid->tiles())
        QVERIFY(!tile->isSelected());
    QCOMPARE(f.pane.drawer()->shownActionID(), QStringLiteral("combo-desk-morning"));

    // From the hidden selection Down enters the shown tiles; the third Down stays on the last
    // shown tile instead of wrapping.
    const QStringList walk{"sop-deploy-bt", "sc-screenshot-sop", "sc-screenshot-sop"};
    for (const QString &expected : walk) {
        f.play(QStringLiteral("Down"));
        QCOMPARE(f.selectedID(), expected);
        QVERIFY(grid->tile(expected)->isSelected());
        QCOMPARE(f.pane.drawer()->shownActionID(), expected);
    }
    f.play(QStringLiteral("Up,Up,Up"));
    QCOMPARE(f.selectedID(), QStringLiteral("sh-git-status-lab"));
}

void LauncherPaneTest::returnFiresTheSelection() {
    Fixture f;
    QVERIFY(f.ready());
    // Index 6 is the seventh action; six Downs from the first (index 0) land on it.
    const qint64 before = f.catalog.actions().at(6).triggerCount;
    f.play(QStringLiteral("Down,Down,Down,Down,Down,Down")); // the 5173 port release
    QCOMPARE(f.selectedID(), QStringLiteral("sh-port-kill-5173"));
    f.play(QStringLiteral("Return"));
    QCOMPARE(f.processes.started.size(), 1);
    // The first element is the shell program; the rest are "-lc" and the action's invokeURI, so
    // the snippet runs as a login shell's command string.
    QCOMPARE(f.processes.started.first().mid(1),
             (QStringList{QStringLiteral("-lc"), f.catalog.actions().at(6).invokeURI}));
    QCOMPARE(f.pane.capsuleText(), std::optional<QString>(QStringLiteral("已派发 Shell")));

    // While the snippet runs, the trigger bar is busy and ignores clicks; the tile's button dims.
    LauncherDetailDrawer *drawer = f.pane.drawer();
    QVERIFY(drawer->triggerBusy());
    QVERIFY(!drawer->triggerBar()->isEnabled());
    QCOMPARE(drawer->triggerBar()->accessibleName(), QStringLiteral("执行中…"));
    QVERIFY(f.pane.tileArea()->grid()->tile(QStringLiteral("sh-port-kill-5173"))->isFlashing());
    // A click on the disabled bar while busy must not start a second run.
    QTest::mouseClick(drawer->triggerBar(), Qt::LeftButton);
    QCOMPARE(f.processes.started.size(), 1);
    // Waiting past the tile flash shows the busy state lasts as long as the run, not the flash.
    QTest::qWait(LauncherCatalog::flashDurationMs + 100);
    QVERIFY(drawer->triggerBusy()); // still running
    f.processes.finish(0, QStringLiteral("done\n"));
    // The trigger count grows by exactly one, and only once the run has finished.
    QCOMPARE(f.catalog.actions().at(6).triggerCount, before + 1);
    QCOMPARE(f.pane.capsuleText(), std::optional<QString>(QStringLiteral("Shell 已完成")));
    QCOMPARE(drawer->outcomeView()->outputText(), QStringLiteral("done\n"));
    // Busy clears after the finish, possibly not at once, hence the polling check.
    QTRY_VERIFY(!drawer->triggerBusy());
    QVERIFY(drawer->triggerBar()->isEnabled());
    QCOMPARE(drawer->triggerBar()->accessibleName(), QStringLiteral("立即触发"));
    QVERIFY(drawer->lastRunText().startsWith(QStringLiteral("最近 ")));

    // Keypad Enter fires too; the bar's click as well once the run is over.
    f.play(QStringLiteral("Enter"));
    QCOMPARE(f.processes.started.size(), 2);
    f.processes.finish(0);
    QTRY_VERIFY(!drawer->triggerBusy());
    QTest::mouseClick(drawer->triggerBar(), Qt::LeftButton);
    QCOMPARE(f.processes.started.size(), 3);
}

void LauncherPaneTest::returnWithoutSelectionDoesNothing() {
    Fixture f;
    QVERIFY(f.ready());
    // The window category plus a search nothing matches hides every tile, and the selection is
    // cleared outright.
    f.catalog.setCategory(LauncherCategory::window);
    f.catalog.setSearchText(QStringLiteral("zzz"));
    f.catalog.setSelectedID(std::nullopt);
    QVERIFY(!f.catalog.selected());
    QVERIFY(f.pane.tileArea()->showsEmptyText());
    QVERIFY(!f.pane.drawer()->showsCard());
    // With nothing shown or selected, Return fires nothing and Down selects nothing.
    f.play(QStringLiteral("Return,Down"));
    QVERIFY(!f.catalog.selected());
    // No status message appears, since nothing was attempted.
    QVERIFY(!f.catalog.statusToast());
    QVERIFY(f.processes.started.isEmpty());
}

// The fired column names the action whose invokeURI must be the last argument of the only command
// started; with no matching action, no command may start.
void LauncherPaneTest::returnFiresOnlyAShownAction_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("fired"); // the shell snippet's action, or empty for nothing
    QTest::newRow("shown selection") << QStringLiteral("Down,Down,Down,Down,Down,Down,Return") << "all"
                                     << "sh-port-kill-5173";
    // Two Downs select the third action, which the search then hides, so Return fires nothing.
    QTest::newRow("search hides the selection") << QStringLiteral("Down,Down,C-k,vite,Escape,Return") << "all"
                                                << "";
    // Three Downs select the fourth action, and the sop category hides it.
    QTest::newRow("category hides the selection") << QStringLiteral("Down,Down,Down,Return") << "sop"
                                                  << "";
    QTest::newRow("nothing shown") << QStringLiteral("C-k,zzz,Escape,Return") << "all"
                                   << "";
}

void LauncherPaneTest::returnFiresOnlyAShownAction() {
    QFETCH(QString, keys);
    QFETCH(QString, category);
    QFETCH(QString, fired);
    Fixture f;
    QVERIFY(f.ready());
    const QStringList steps = keys.split(u',');
    // All keys but the last are played, then the category is set, so the filter applies before the
    // final Return.
    f.play(steps.mid(0, steps.size() - 1).join(u','));
    f.catalog.setCategory(*LauncherCategories::fromRawValue(category));
    // The selection after filtering, which the drawer must keep showing whether or not anything
    // fired.
    const QString kept = f.selectedID();
    f.play(steps.constLast());
    QStringList commands;
    // The last argument of each started command is the snippet, compared with the actions'
    // invokeURI values.
    for (const QStringList &started : f.processes.started)
        commands.append(started.constLast());
    QStringList expected;
    for (const LauncherAction &action : f.catalog.actions())
        if (action.id == fired) expected.append(action.invokeURI);
    QCOMPARE(commands, expected);
    QVERIFY(f.workspace.openedUrls().isEmpty());
    // Fired or not, the drawer still shows the selected action with its checklist.
    QVERIFY(f.pane.drawer()->showsCard());
    QCOMPARE(f.pane.drawer()->shownActionID(), kept);
}

// A trigger time stored in settings before the fixture exists is read back as the last run and
// ages by the minute.
void LauncherPaneTest::lastRunIsRealAndAges() {
    // One action ran a minute ago (give or take the test's own time), in an earlier session.
    ProgramSettings::open()->setValue(
        QStringLiteral("launcher.triggerTimes/combo-desk-morning"),
        QDateTime::currentDateTimeUtc().addMSecs(-59700).toString(Qt::ISODateWithMs));
    // The fixture is built only after the setting is written, so the catalog sees it as it loads.
    Fixture f;
    QVERIFY(f.ready());
    LauncherDetailDrawer *drawer = f.pane.drawer();
    // 59700 ms ago is shown as 59 whole seconds.
    QCOMPARE(drawer->lastRunText(), QStringLiteral("最近 59秒前"));
    QVERIFY(drawer->lastRunClock()->isActive());
    // The clock runs once a minute while the pane shows.
    QCOMPARE(drawer->lastRunClock()->interval(), 60 * 1000);
    // Each tick of the minute clock redraws the text.
    QTRY_VERIFY((QMetaObject::invokeMethod(drawer->lastRunClock(), "timeout"),
                 drawer->lastRunText() == QStringLiteral("最近 1分钟前")));

    f.play(QStringLiteral("Down")); // never triggered here
    QCOMPARE(drawer->lastRunText(), QStringLiteral("尚未执行"));
    // Hiding the pane stops the clock, so no redraws happen off screen.
    f.pane.hide();
    QVERIFY(!drawer->lastRunClock()->isActive());
}

void LauncherPaneTest::theSelectedTileStaysInView() {
    Fixture f;
    // The smaller window makes the tiles overflow the scroll area, checked below.
    f.pane.resize(1100, 700);
    QVERIFY(f.ready());
    LauncherTileGrid *grid = f.pane.tileArea()->grid();
    DarkFadeScroll *scroll = f.pane.tileArea()->scroll();
    // Layout happens after showing; until the viewport has a height the checks below mean nothing.
    QTRY_COMPARE(scroll->viewport()->height() > 0, true);
    // Within the viewport, and clear of its faded last eighth unless the list ends there.
    const auto inView = [&](const QString &id, bool sharp) {
        // Tile geometry is in grid coordinates; shifting it up by the scroll offset gives viewport
        // coordinates.
        const QRect tile = grid->tile(id)->geometry().translated(0, -int(scroll->scrollOffset()));
        // A sharp tile must end above 0.88 of the viewport, clear of the faded last eighth
        // (0.875); a viewport 600 high gives a limit of 528.
        const qreal limit = sharp ? 0.88 * scroll->viewport()->height() : scroll->viewport()->height();
        return tile.top() >= 0 && tile.bottom() < limit;
    };
    // The test proves scrolling only if the grid is taller than its viewport.
    QVERIFY2(grid->heightForWidth(grid->width()) > scroll->viewport()->height(), "the tiles must overflow");
    const QStringList ids{"combo-desk-morning", "sh-git-status-lab", "sc-focus-mode",
                          "ax-scribbon",        "sop-deploy-bt",     "combo-ship-h5",
                          "sh-port-kill-5173",  "sc-screenshot-sop"};
    for (int i = 1; i < ids.size(); ++i) {
        f.play(QStringLiteral("Right"));
        QCOMPARE(f.selectedID(), ids.at(i));
        // Only the last two tiles, indices 6 and 7, may sit in the fade, since the list ends
        // there.
        QVERIFY2(inView(ids.at(i), i < ids.size() - 2), qPrintable(ids.at(i)));
    }
    saveShot(&f.pane, QStringLiteral("launcher-1100x700-last-tile"));
    // Walking back with Left must bring every tile into view again and end scrolled fully to the
    // top.
    for (int i = ids.size() - 2; i >= 0; --i) {
        f.play(QStringLiteral("Left"));
        QVERIFY2(inView(ids.at(i), i < ids.size() - 2), qPrintable(ids.at(i)));
    }
    QCOMPARE(scroll->scrollOffset(), 0.0);
}

// Inside the full content view the pane reacts to keys only while the launcher page is the sidebar
// selection.
void LauncherPaneTest::keysLiveOnlyOnTheLauncherPage() {
    ShellFixture shell;
    ContentView view(shell.context());
    view.resize(1380, 860);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *pane = qobject_cast<LauncherPane *>(view.layerWidget(ContentView::PageLayer::launcher));
    QVERIFY(pane);
    QVERIFY(!pane->keysActive());
    LauncherCatalog &catalog = view.launcherCatalog();
    QTRY_VERIFY(!catalog.actions().isEmpty());
    const auto selected = catalog.selectedID();
    // Before the launcher page is chosen, Down leaves the selection as it was.
    QTest::keyClick(view.windowHandle(), Qt::Key_Down);
    QCOMPARE(catalog.selectedID(), selected);

    view.setSidebarSelection(SidebarItem::launcher);
    QVERIFY(pane->keysActive());
    // The pane's leading inset follows the content view's.
    QCOMPARE(pane->chromeLeading(), view.chromeLeading());
    QTest::keyClick(view.windowHandle(), Qt::Key_Down);
    QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("sh-git-status-lab")));

    view.setSidebarSelection(SidebarItem::settings);
    QVERIFY(!pane->keysActive());
    // After switching to settings, Down is ignored again and the selection stays.
    QTest::keyClick(view.windowHandle(), Qt::Key_Down);
    QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("sh-git-status-lab")));
    view.setSidebarExpanded(true);
    // Expanding the sidebar changes the inset the pane uses.
    QCOMPARE(pane->chromeLeading(), 242);
    view.setSidebarExpanded(false);
}

// Checked steps are stored as "actionID::stepID", so ticking the first action's s1 leaves the
// second action's s1 unticked.
void LauncherPaneTest::stepChecklistTicksAndResets() {
    Fixture f;
    QVERIFY(f.ready());
    f.catalog.toggleStep(QStringLiteral("combo-desk-morning"), QStringLiteral("s1"));
    f.play(QStringLiteral("Down"));
    LauncherDetailDrawer *drawer = f.pane.drawer();
    const QList<LauncherStepRow *> rows = drawer->stepRows();
    QCOMPARE(rows.size(), 3);
    for (LauncherStepRow *row : rows)
        QVERIFY(!row->isChecked()); // the other action's s1 is not this one's

    // A click on a row's main line toggles that step.
    QTest::mouseClick(rows.at(0)->mainLine(), Qt::LeftButton);
    QTest::mouseClick(rows.at(2)->mainLine(), Qt::LeftButton);
    QVERIFY(f.catalog.checkedStepIDs().contains(QStringLiteral("sh-git-status-lab::s1")));
    QVERIFY(f.catalog.checkedStepIDs().contains(QStringLiteral("sh-git-status-lab::s3")));
    QVERIFY(rows.at(0)->isChecked());
    QCOMPARE(rows.at(0)->checkSymbol(), QStringLiteral("checkmark.circle.fill"));
    QCOMPARE(rows.at(1)->checkSymbol(), QStringLiteral("circle"));

    QTest::mouseClick(rows.at(2)->mainLine(), Qt::LeftButton); // untick
    QVERIFY(!rows.at(2)->isChecked());
    // Reset clears only the shown action's steps; the first action's s1 survives.
    QTest::mouseClick(drawer->resetButton(), Qt::LeftButton);
    QVERIFY(!rows.at(0)->isChecked());
    QCOMPARE(f.catalog.checkedStepIDs(), QSet<QString>{QStringLiteral("combo-desk-morning::s1")});
}

void LauncherPaneTest::copiesReachTheClipboard() {
    Fixture f;
    QVERIFY(f.ready());
    f.play(QStringLiteral("Down"));
    LauncherDetailDrawer *drawer = f.pane.drawer();
    const QString address = f.catalog.actions().at(1).invokeURI;
    QCOMPARE(drawer->addressText(), address);
    // Seeding the clipboard with other text shows the copy really replaced it.
    QGuiApplication::clipboard()->setText(QStringLiteral("older"));
    QTest::mouseClick(drawer->copyAddressButton(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), address);
    // The copy puts plain text only, with no other formats.
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(f.pane.capsuleText(), std::optional<QString>(QStringLiteral("已复制调用 URI")));
    // The copy message goes away by itself within three seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!f.pane.copyToast(), 3000);

    // A step's command, with its own message.
    LauncherStepRow *first = drawer->stepRows().at(0);
    // Only steps with a command get a copy button.
    QVERIFY(first->copyButton());
    QTest::mouseClick(first->copyButton(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("echo $https_proxy"));
    QCOMPARE(f.pane.copyToast(), std::optional<QString>(QStringLiteral("已复制命令")));
    QVERIFY(!drawer->stepRows().at(2)->copyButton()); // a step without a command has no box
}

void LauncherPaneTest::statusMessageWinsOverCopyMessage() {
    Fixture f;
    QVERIFY(f.ready());
    // Selecting a checklist action and pressing Return opens its checklist instead of starting a
    // program.
    f.catalog.setSelectedID(QStringLiteral("sop-deploy-bt"));
    f.play(QStringLiteral("Return"));
    QTest::mouseClick(f.pane.drawer()->copyAddressButton(), Qt::LeftButton);
    // The copy sets its own message, yet the capsule keeps showing the earlier status message.
    QCOMPARE(f.pane.copyToast(), std::optional<QString>(QStringLiteral("已复制调用 URI")));
    QCOMPARE(f.pane.capsuleText(), std::optional<QString>(QStringLiteral("已打开步骤清单 · 宝塔发布核对单")));
    // A checklist never shows the spinner.
    QVERIFY(!f.pane.drawer()->triggerBusy());
    QCOMPARE(f.pane.drawer()->triggerBar()->accessibleName(), QStringLiteral("核对步骤并就绪"));
}

void LauncherPaneTest::pillsAndTileButtons() {
    Fixture f;
    QVERIFY(f.ready());
    const QList<PaintedButton *> pills = f.pane.categoryPills();
    // Five category pills; the fifth chooses the sop category.
    QCOMPARE(pills.size(), 5);
    QCOMPARE(pills.at(4)->text(), QStringLiteral("防遗忘 SOP"));
    QTest::mouseClick(pills.at(4), Qt::LeftButton);
    QCOMPARE(f.catalog.category(), LauncherCategory::sop);
    LauncherTileCard *sop = f.pane.tileArea()->grid()->tile(QStringLiteral("sop-deploy-bt"));
    QVERIFY(sop);
    QCOMPARE(sop->triggerButton()->accessibleName(), QStringLiteral("查看步骤 宝塔发布核对单"));
    // Tiles are never shorter than the card's minimum height.
    QVERIFY(sop->height() >= LauncherTileCard::minimumTileHeight);
    // A checklist tile's button opens the checklist and selects that action.
    QTest::mouseClick(sop->triggerButton(), Qt::LeftButton);
    QCOMPARE(f.catalog.statusToast(),
             std::optional<QString>(QStringLiteral("已打开步骤清单 · 宝塔发布核对单")));
    QCOMPARE(f.selectedID(), QStringLiteral("sop-deploy-bt"));

    LauncherTileCard *lab = f.pane.tileArea()->grid()->tile(QStringLiteral("sh-git-status-lab"));
    // A click on the tile's body away from its button only selects; nothing starts.
    QTest::mouseClick(lab, Qt::LeftButton, {}, QPoint(20, 60));
    QCOMPARE(f.selectedID(), QStringLiteral("sh-git-status-lab"));
    QVERIFY(f.processes.started.isEmpty());
    QTest::mouseClick(pills.at(0), Qt::LeftButton);
    // The first pill shows all eight actions again.
    QCOMPARE(f.pane.tileArea()->grid()->tiles().size(), 8);
}

void LauncherPaneTest::newActionMessageComesAndGoes() {
    Fixture f;
    QVERIFY(f.ready());
    // Two clicks give the same single message; the catalog's actions stay as they were.
    QTest::mouseClick(f.pane.newActionButton(), Qt::LeftButton);
    QTest::mouseClick(f.pane.newActionButton(), Qt::LeftButton);
    QCOMPARE(f.pane.copyToast(), std::optional<QString>(QStringLiteral("新建动作：后续接入本地编排文件")));
    // With no status message, the capsule shows the copy message.
    QCOMPARE(f.pane.capsuleText(), f.pane.copyToast());
    QCOMPARE(f.catalog.actions().size(), 8); // the catalog is not touched
    QTRY_VERIFY_WITH_TIMEOUT(!f.pane.copyToast(), 3000);
    // Once the message expires, the capsule is empty too.
    QVERIFY(!f.pane.capsuleText());
}

// The outcome view reports the last trigger of the shown action, failures included.
void LauncherPaneTest::theDrawerTellsHowTheLastTriggerWent() {
    Fixture f;
    QVERIFY(f.ready());
    LauncherDetailDrawer *drawer = f.pane.drawer();
    QVERIFY(drawer->outcomeView()->isHidden()); // nothing triggered yet

    // A macro address nobody handles: said in the toast and in the drawer, not counted.
    f.workspace.setAcceptsUrls(false);
    // Action 0 is the initial selection, which the trigger bar fires.
    const qint64 before = f.catalog.actions().at(0).triggerCount;
    QTest::mouseClick(drawer->triggerBar(), Qt::LeftButton);
    QCOMPARE(f.pane.capsuleText(),
             std::optional<QString>(QStringLiteral("未能调用 KM Macro：没有程序接收 kmtrigger:// 地址")));
    QCOMPARE(drawer->outcomeView()->statusText(),
             QStringLiteral("上次结果 · 现在 · 没有程序接收 kmtrigger:// 地址"));
    QVERIFY(drawer->outcomeView()->outputText().isEmpty());
    // A failed open neither counts as a trigger nor sets the last-run time.
    QCOMPARE(f.catalog.actions().at(0).triggerCount, before);
    QCOMPARE(drawer->lastRunText(), QStringLiteral("尚未执行"));
    QVERIFY(!drawer->triggerBusy());
    QTest::qWait(300); // the message capsule fades in
    saveShot(&f.pane, QStringLiteral("launcher-failed-trigger"));

    // A shell snippet that printed and failed: its output and status stay in the drawer.
    f.play(QStringLiteral("Down"));
    // Outcomes belong to each action, so the newly selected one shows none.
    QVERIFY(drawer->outcomeView()->isHidden()); // this action has no outcome yet
    f.play(QStringLiteral("Return"));
    const QString printed = QStringLiteral("=== atlas/ ===\n## main...origin/main [ahead 1]\n M src/map.cpp\n"
                                           "=== notes/ ===\nfatal: not a git repository\n");
    // Exit code 128 with output counts as a failed run.
    f.processes.finish(128, printed);
    QCOMPARE(f.pane.capsuleText(), std::optional<QString>(QStringLiteral("Shell 失败：退出码 128")));
    QCOMPARE(drawer->outcomeView()->statusText(), QStringLiteral("上次结果 · 现在 · 退出码 128"));
    // The printed output is kept exactly as the run produced it.
    QCOMPARE(drawer->outcomeView()->outputText(), printed);
    QVERIFY(drawer->lastRunText().startsWith(QStringLiteral("最近 "))); // it ran: counted
    saveShot(&f.pane, QStringLiteral("launcher-shell-output"));
}

QTEST_MAIN(LauncherPaneTest)
#include "LauncherPaneTest.moc"
