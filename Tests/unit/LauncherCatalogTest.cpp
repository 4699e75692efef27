/*
 * Tests the launcher catalog: its eight built-in actions, category and search filters, selection
 * and arrow moves, ticked steps, triggering by each protocol, and the counts, times and checks
 * that persist in the settings file. A fake workspace records opened addresses, activations and
 * launches, while a real process launcher runs shell snippets. A user actions file, written
 * atomically, adds actions after the built-ins; it is watched while running and never rewritten
 * while it holds something the catalog cannot read. Each test gets a fresh sandbox and fake in
 * init, builds catalogs, calls start, then acts; stored values are read only after waitForWrites
 * or after the catalog is destroyed.
 */
#include "Services/LauncherCatalog.h"
#include "FakeWorkspace.h"
#include "Platform/LinuxProcessLauncher.h"
#include "Services/ProgramSettings.h"
#include "Services/SupportFileWriter.h"
#include "XdgSandbox.h"

#include "Services/UserActionsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QSemaphore>
#include <QtTest>

namespace {
// Two actions of the user, in the record's shape ("\/" in the JSON: moc reads a "//" in a raw
// string as a comment).
constexpr const char *twoActions = R"([
  {"id": "deploy-docs", "name": "发布文档", "summary": "构建并上传文档", "protocolKind": "shell",
   "invokeURI": "make docs && rsync -a build/docs/ host:/srv/docs/", "contextLabel": "docs",
   "shortcutBadge": "Alt+9", "tags": ["SOP"], "steps": ["确认分支", {"title": "构建", "command": "make docs"}]},
  {"id": "board", "name": "看板", "protocolKind": "shortcuts", "invokeURI": "https:\/\/example.org/board"}
])";
} // namespace

// The launcher catalog: built-ins, category and search filter, selection, step checks, trigger
// per protocol with toasts and highlights, and counts that survive a restart.
class LauncherCatalogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<XdgSandbox> m_sandbox;
    // Replaced in each init, so the addresses, pids and launch requests it records start empty in
    // every test.
    std::unique_ptr<FakeWorkspace> m_fake;
    // A real launcher shared by all tests: shell snippets actually run.
    LinuxProcessLauncher m_processes;

    // Ids in catalog order, for compact comparisons.
    static QStringList ids(const QList<LauncherAction> &actions) {
        QStringList result;
        for (const LauncherAction &action : actions)
            result.append(action.id);
        return result;
    }

    // Writes the user's actions file as an editor would: a new file renamed over the old one.
    static void writeUserFile(const QByteArray &bytes) {
        // The sandbox starts empty, so the directory is made first; QSaveFile writes a temporary
        // file and renames it over the old one on commit, so a watcher never sees a half-written
        // file.
        QDir().mkpath(QFileInfo(UserActionsFile::path()).absolutePath());
        QSaveFile file(UserActionsFile::path());
        // A failing QVERIFY returns from this helper and records the failure; the calling test
        // goes on.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        QVERIFY(file.commit());
    }
    static QByteArray userFile() {
        QFile file(UserActionsFile::path());
        // A missing file reads as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Looks up any action by id, the user's as well as the built-ins; an unknown id gives a
    // default-constructed action.
    LauncherAction builtIn(LauncherCatalog &catalog, const QString &id) const {
        for (const LauncherAction &action : catalog.actions())
            if (action.id == id) return action;
        return {};
    }

  private Q_SLOTS:
    void init() {
        // A new sandbox per test, so the settings file and the actions file start absent.
        m_sandbox = std::make_unique<XdgSandbox>();
        m_fake = std::make_unique<FakeWorkspace>();
    }
    // Dropping the sandbox after each test, so nothing written leaks into the next.
    void cleanup() { m_sandbox.reset(); }

    void startsWithTheEightBuiltIns() {
        LauncherCatalog catalog(*m_fake, m_processes);
        // Nothing is loaded before start.
        QVERIFY(catalog.actions().isEmpty());
        catalog.start();
        QCOMPARE(ids(catalog.actions()),
                 (QStringList{"combo-desk-morning", "sh-git-status-lab", "sc-focus-mode", "ax-scribbon",
                              "sop-deploy-bt", "combo-ship-h5", "sh-port-kill-5173", "sc-screenshot-sop"}));
        // The first built-in is selected when nothing else is.
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("combo-desk-morning")));
        const LauncherAction lab = catalog.actions().at(1);
        // No invented history: counts and times are only what happened here.
        for (const LauncherAction &action : catalog.actions())
            QVERIFY2(action.triggerCount == 0, qPrintable(action.id));
        // The second step of the second built-in runs the same command as the action itself.
        QCOMPARE(lab.steps.at(1).command, std::optional<QString>(lab.invokeURI));
        QVERIFY(lab.invokeURI.contains(QStringLiteral(R"([ -d "$d/.git" ])")));
        for (const LauncherAction &action : catalog.actions())
            QVERIFY2(!action.lastRunAt, qPrintable(action.id)); // never triggered here
        QCOMPARE(catalog.actions().at(3).steps.at(2).command,
                 std::optional<QString>(QStringLiteral(
                     "curl -s -o /dev/null -w '%{http_code}' http://127.0.0.1:6131/api/v1 || true")));
        catalog.start(); // a second start changes nothing
        QCOMPARE(catalog.actions().size(), 8);
    }

    // A category and a search, applied together, and the ids the filter should show, in catalog
    // order.
    void filters_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all") << "all"
                             << "" << QStringList{"combo-desk-morning", "sh-git-status-lab", "sc-focus-mode",
                                                  "ax-scribbon",        "sop-deploy-bt",     "combo-ship-h5",
                                                  "sh-port-kill-5173",  "sc-screenshot-sop"};
        // A search of only whitespace shows everything the category shows.
        QTest::newRow("blank search is empty")
            << "sop"
            << " \n\t " << QStringList{"sh-git-status-lab", "sop-deploy-bt", "sc-screenshot-sop"};
        QTest::newRow("combo") << "combo"
                               << "" << QStringList{"combo-desk-morning", "combo-ship-h5"};
        QTest::newRow("external") << "external"
                                  << ""
                                  << QStringList{"combo-desk-morning", "sc-focus-mode", "combo-ship-h5",
                                                 "sc-screenshot-sop"};
        QTest::newRow("window") << "window"
                                << "" << QStringList{"ax-scribbon"};
        QTest::newRow("sop") << "sop"
                             << "" << QStringList{"sh-git-status-lab", "sop-deploy-bt", "sc-screenshot-sop"};
        // The search matches the protocol's label whatever its case.
        QTest::newRow("protocol label, any case")
            << "all"
            << "km mACRO" << QStringList{"combo-desk-morning", "combo-ship-h5"};
        QTest::newRow("shortcuts") << "all"
                                   << "shortcuts" << QStringList{"sc-focus-mode", "sc-screenshot-sop"};
        QTest::newRow("lab") << "all"
                             << "lab" << QStringList{"sh-git-status-lab"};
        QTest::newRow("tag") << "all"
                             << "h5" << QStringList{"combo-ship-h5"};
        QTest::newRow("trimmed") << "all"
                                 << "  BT deploy " << QStringList{"sop-deploy-bt"};
        // Step titles are not searched.
        QTest::newRow("only in a step title") << "all"
                                              << "勿扰" << QStringList{};
        // The scheme in the macro address is not matched either, although two built-ins' addresses
        // contain it.
        QTest::newRow("only in invokeURI") << "all"
                                           << "kmtrigger" << QStringList{};
        QTest::newRow("window, q") << "window"
                                   << "q" << QStringList{};
    }

    // fromRawValue is dereferenced, so each row's category must be a known raw value.
    void filters() {
        QFETCH(QString, category);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        catalog.setCategory(*LauncherCategories::fromRawValue(category));
        catalog.setSearchText(search);
        QCOMPARE(ids(catalog.filtered()), expected);
    }

    // The empty fired column becomes nullopt in the test: Return fires nothing.
    void aHiddenSelectionStaysInTheDrawerButIsNotFired_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("fired"); // what Return fires; empty: nothing
        QTest::newRow("shown") << "sc-screenshot-sop"
                               << "sop"
                               << ""
                               << "sc-screenshot-sop";
        QTest::newRow("search hides it") << "combo-desk-morning"
                                         << "all"
                                         << "vite"
                                         << "";
        QTest::newRow("category hides it") << "ax-scribbon"
                                           << "sop"
                                           << ""
                                           << "";
        QTest::newRow("nothing shown") << "ax-scribbon"
                                       << "window"
                                       << "q"
                                       << "";
    }
    void aHiddenSelectionStaysInTheDrawerButIsNotFired() {
        QFETCH(QString, selected);
        QFETCH(QString, category);
        QFETCH(QString, search);
        QFETCH(QString, fired);
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        catalog.setSelectedID(selected);
        // A step is ticked before filtering, to show ticks survive the filter as the selection
        // does.
        catalog.toggleStep(selected, QStringLiteral("s1"));
        catalog.setCategory(*LauncherCategories::fromRawValue(category));
        catalog.setSearchText(search);
        // The drawer keeps the action and its ticked steps, whatever the filter shows.
        QCOMPARE(catalog.selectedID(), std::optional(selected));
        QCOMPARE(catalog.selected()->id, selected);
        QVERIFY(catalog.checkedStepIDs().contains(LauncherCatalog::checkKey(selected, QStringLiteral("s1"))));
        const std::optional<QString> want = fired.isEmpty() ? std::nullopt : std::optional(fired);
        // selectedIfShown gives the selection only while the filter lists it.
        QCOMPARE(catalog.selectedIfShown() ? std::optional(catalog.selectedIfShown()->id) : std::nullopt,
                 want);
        // Clearing the filter shows it again.
        catalog.setCategory(LauncherCategory::all);
        catalog.setSearchText({});
        QCOMPARE(catalog.selectedIfShown()->id, selected);
    }

    void selection() {
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        catalog.setCategory(LauncherCategory::window);
        // No window action contains the search letter, so the filter is empty.
        catalog.setSearchText(QStringLiteral("q"));
        QVERIFY(catalog.filtered().isEmpty());
        QCOMPARE(catalog.selected()->id, QStringLiteral("combo-desk-morning")); // kept in the drawer
        QVERIFY(!catalog.selectedIfShown()); // but Return has nothing to fire
        // With nothing shown, moving the selection has nothing to move within and changes nothing.
        catalog.selectOffset(1);             // nothing to move within
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("combo-desk-morning")));
        catalog.setSelectedID(std::nullopt);
        // With no selection and nothing shown, there is no fallback either.
        QVERIFY(!catalog.selected());
        catalog.setSearchText({});
        QCOMPARE(catalog.selected()->id, QStringLiteral("ax-scribbon")); // none chosen: the first shown

        catalog.setCategory(LauncherCategory::sop);
        catalog.selectOffset(1);
        // The selection is empty and the first shown, index 0, stands in, so +1 lands on index 1.
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("sop-deploy-bt")));
        catalog.selectOffset(1);
        // Two more steps from index 1 would reach 3 of 3 entries; the move stops at the last,
        // index 2.
        catalog.selectOffset(1);
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("sc-screenshot-sop")));
        // −5 from 2 stops at the first, index 0.
        catalog.selectOffset(-5);
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("sh-git-status-lab")));
        catalog.setSelectedID(std::nullopt);
        QCOMPARE(catalog.selected()->id, QStringLiteral("sh-git-status-lab"));
        // A hidden selection: the drawer keeps it; the arrows count from the first shown tile.
        catalog.setSelectedID(QStringLiteral("ax-scribbon"));
        QCOMPARE(catalog.selected()->id, QStringLiteral("ax-scribbon"));
        // The hidden selection is not in the list, so the move counts from the first shown tile: 0
        // + 1.
        catalog.selectOffset(1);
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("sop-deploy-bt")));
    }

    void stepChecks() {
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        catalog.toggleStep(QStringLiteral("sh-git-status-lab"), QStringLiteral("s1"));
        catalog.toggleStep(QStringLiteral("sh-git-status-lab"), QStringLiteral("s2"));
        // Check keys are "action::step"; the catalog does not need the action to exist, and an id
        // sharing a prefix is a separate key.
        catalog.toggleStep(QStringLiteral("sh-git-status-lab-x"), QStringLiteral("s1"));
        catalog.toggleStep(QStringLiteral("sop-deploy-bt"), QStringLiteral("s3"));
        // A second toggle removes the tick, so s3 ends unticked.
        catalog.toggleStep(QStringLiteral("sop-deploy-bt"), QStringLiteral("s3"));
        QCOMPARE(catalog.checkedStepIDs(), (QSet<QString>{"sh-git-status-lab::s1", "sh-git-status-lab::s2",
                                                          "sh-git-status-lab-x::s1"}));
        // Reset clears only keys of that exact action, leaving the prefix-sharing id alone.
        catalog.resetChecks(QStringLiteral("sh-git-status-lab"));
        QCOMPARE(catalog.checkedStepIDs(), QSet<QString>{"sh-git-status-lab-x::s1"});
    }

    void triggerOpensUrlsWithToastAndHighlight() {
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        QVERIFY(catalog.trigger(builtIn(catalog, QStringLiteral("sc-focus-mode"))));
        // The name's space is percent-encoded in the opened address.
        QCOMPARE(m_fake->openedUrls().constLast(),
                 QStringLiteral("shortcuts://run-shortcut?name=Focus%20Halvex"));
        QCOMPARE(catalog.statusToast(), std::optional<QString>(QStringLiteral("已调用 Shortcuts")));
        QCOMPARE(catalog.triggerFlashID(), std::optional<QString>(QStringLiteral("sc-focus-mode")));
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("sc-focus-mode")));
        // A trigger moves the selection to the action and counts it with a time.
        QCOMPARE(builtIn(catalog, QStringLiteral("sc-focus-mode")).triggerCount, 1);
        QVERIFY(builtIn(catalog, QStringLiteral("sc-focus-mode")).lastRunAt);

        // A second trigger replaces the highlight at once; each clears itself later.
        QVERIFY(catalog.trigger(builtIn(catalog, QStringLiteral("combo-desk-morning"))));
        QCOMPARE(catalog.triggerFlashID(), std::optional<QString>(QStringLiteral("combo-desk-morning")));
        QCOMPARE(catalog.statusToast(), std::optional<QString>(QStringLiteral("已调用 KM Macro")));
        QCOMPARE(m_fake->openedUrls().constLast(), QStringLiteral("kmtrigger://macro=Morning%20Halvex"));
        // The highlight goes before the toast does, so once it clears the toast must still be
        // there.
        QTRY_VERIFY(!catalog.triggerFlashID());
        QVERIFY(catalog.statusToast()); // the toast lasts longer than the highlight
        QTRY_VERIFY(!catalog.statusToast());
    }

    void anInvalidUrlIsReportedAndNotCounted() {
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        LauncherAction broken = builtIn(catalog, QStringLiteral("combo-ship-h5"));
        // "%zz" is no valid percent escape, so the address cannot be built; the change is made on
        // a copy and the catalog's own action keeps its address.
        broken.invokeURI = QStringLiteral("kmtrigger://macro=%zz");
        QVERIFY(!catalog.trigger(broken));
        QCOMPARE(catalog.statusToast(), std::optional<QString>(QStringLiteral("URI 无效")));
        QVERIFY(!catalog.triggerFlashID());
        QVERIFY(m_fake->openedUrls().isEmpty());
        // A failed trigger still moves the selection, but counts and stores nothing.
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("combo-ship-h5")));
        QCOMPARE(builtIn(catalog, QStringLiteral("combo-ship-h5")).triggerCount, 0);
        QVERIFY(!LauncherCatalog::storedCounts().contains(QStringLiteral("combo-ship-h5")));
    }

    void outcomesAreToldTruly_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("counted");
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<QString>("summary");
        // Setup either prepares the fake, or for shell actions is the snippet to run; "-" in
        // output means no output is kept.
        QTest::addColumn<QString>("output"); // "-": no output kept
        // Counted false: the address was never handled, so nothing happened to count.
        QTest::newRow("address nobody handles") << "combo-desk-morning"
                                                << "refuse urls"
                                                << "未能调用 KM Macro：没有程序接收 kmtrigger:// 地址"
                                                << false << false << "没有程序接收 kmtrigger:// 地址"
                                                << "-";
        QTest::newRow("address handled")
            << "combo-desk-morning"
            << ""
            << "已调用 KM Macro" << true << true << "已交给处理 kmtrigger:// 地址的程序"
            << "-";
        QTest::newRow("application missing")
            << "ax-scribbon"
            << ""
            << "未找到 Scribbon：没有运行，也没有安装" << false << false << "没有运行，也没有安装"
            << "-";
        QTest::newRow("application running") << "ax-scribbon"
                                             << "scribbon runs"
                                             << "已请求前置窗口" << true << true << "已前置 Scribbon"
                                             << "-";
        QTest::newRow("installed, fails to start")
            << "ax-scribbon"
            << "scribbon installed"
            << "未找到 Scribbon：没有运行，启动失败" << false << false << "没有运行，启动失败"
            << "-";
        // A snippet that ran and failed is counted, since it did run, but reported as failed;
        // stderr and stdout are kept together in the order written.
        QTest::newRow("snippet fails") << "sh-port-kill-5173"
                                       << "echo oops >&2; echo out; exit 3"
                                       << "Shell 失败：退出码 3" << true << false << "退出码 3"
                                       << "oops\nout\n";
        // Output is kept exactly: printf's missing final newline stays missing.
        QTest::newRow("snippet succeeds") << "sh-port-kill-5173"
                                          << "printf 'a\\nb'"
                                          << "Shell 已完成" << true << true << "退出码 0"
                                          << "a\nb";
    }
    void outcomesAreToldTruly() {
        QFETCH(QString, action);
        QFETCH(QString, setup);
        QFETCH(QString, toast);
        QFETCH(bool, counted);
        QFETCH(bool, succeeded);
        QFETCH(QString, summary);
        QFETCH(QString, output);
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        LauncherAction chosen = builtIn(catalog, action);
        const qint64 before = chosen.triggerCount;
        // Every row but "refuse urls" lets the fake accept addresses.
        m_fake->setAcceptsUrls(setup != QLatin1String("refuse urls"));
        if (setup == QLatin1String("scribbon runs"))
            m_fake->setRunning({RunningApplication{22, {2}, QStringLiteral("Scribbon"), std::nullopt}});
        if (setup == QLatin1String("scribbon installed")) {
            DesktopEntry installed;
            installed.desktopId = QStringLiteral("Scribbon.desktop");
            installed.path = QStringLiteral("/opt/apps/Scribbon.desktop");
            m_fake->setInstalled({installed});
        }
        // Only shell actions take the setup as their command.
        if (chosen.protocolKind == LauncherProtocol::shell) chosen.invokeURI = setup;
        // trigger returns true in every row; the real result arrives later through lastOutcome,
        // hence the polled wait below.
        QVERIFY(catalog.trigger(chosen));
        QTRY_VERIFY(catalog.lastOutcome(action));
        const LauncherOutcome outcome = *catalog.lastOutcome(action);
        QCOMPARE(catalog.statusToast(), std::optional(toast));
        QCOMPARE(outcome.succeeded, succeeded);
        QCOMPARE(outcome.summary, summary);
        QCOMPARE(outcome.output, output == QLatin1String("-") ? std::nullopt : std::optional(output));
        // The outcome's time must be within a minute of now.
        QVERIFY(qAbs(outcome.at.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        // Only what really happened counts, in the catalog and in the file.
        QCOMPARE(builtIn(catalog, action).triggerCount, before + (counted ? 1 : 0));
        // Stored counts are written in the background, so they are read only after pending writes
        // finish.
        catalog.waitForWrites();
        QCOMPARE(LauncherCatalog::storedCounts().contains(action), counted);
        QCOMPARE(builtIn(catalog, action).lastRunAt.has_value(), counted);
        // A success lights the tile for a moment; a failure turns it off at once.
        QCOMPARE(catalog.triggerFlashID() == std::optional(action), succeeded);
    }

    void aSnippetsOutputIsBounded() {
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        LauncherAction action = builtIn(catalog, QStringLiteral("sh-port-kill-5173"));
        // 40 000 numbered lines: only the last part stays, starting at a whole line.
        action.invokeURI = QStringLiteral("seq 1 40000");
        catalog.trigger(action);
        QTRY_VERIFY(catalog.lastOutcome(action.id));
        const LauncherOutcome outcome = *catalog.lastOutcome(action.id);
        QVERIFY(outcome.outputCut);
        QVERIFY(outcome.output->toUtf8().size() <= LauncherCatalog::shellOutputLimit);
        QVERIFY(outcome.output->endsWith(QStringLiteral("39999\n40000\n")));
        // The first kept line parses as a whole number above 30000, showing the cut falls on a
        // line start near the end.
        QVERIFY(outcome.output->section(QLatin1Char('\n'), 0, 0).toInt() > 30000);
    }

    void checklistOnlyShowsAToast() {
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        QVERIFY(catalog.trigger(builtIn(catalog, QStringLiteral("sop-deploy-bt"))));
        QCOMPARE(catalog.statusToast(),
                 std::optional<QString>(QStringLiteral("已打开步骤清单 · 宝塔发布核对单")));
        // A checklist action opens its steps and is counted, but lights no tile.
        QVERIFY(!catalog.triggerFlashID());
        catalog.waitForWrites();
        QCOMPARE(LauncherCatalog::storedCounts().value(QStringLiteral("sop-deploy-bt")), 1);
    }

    void windowActivationByNameThenIdThenLaunch() {
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        DesktopEntry scribbon;
        scribbon.desktopId = QStringLiteral("com.scribbon.Scribbon.desktop");
        RunningApplication other{11, {1}, QStringLiteral("Terminal"), std::nullopt};
        RunningApplication byId{22, {2}, QStringLiteral("Electron"), scribbon};
        // One window matches by desktop entry despite its name, another by a case-insensitive part
        // of its name; the other matches nothing.
        RunningApplication byName{33, {3}, QStringLiteral("my SCRIBBON notes"), std::nullopt};
        const LauncherAction action = builtIn(catalog, QStringLiteral("ax-scribbon"));

        m_fake->setRunning({other, byId, byName});
        QVERIFY(catalog.trigger(action));
        // The desktop-entry match comes first in the running list, so its pid 22 is activated and
        // the later name match is not.
        QTRY_COMPARE(m_fake->activatedPids(), QList<qint64>{22}); // the first that matches either way
        QCOMPARE(catalog.statusToast(), std::optional<QString>(QStringLiteral("已请求前置窗口")));
        QCOMPARE(catalog.triggerFlashID(), std::optional<QString>(QStringLiteral("ax-scribbon")));

        // Not running: the installed entry of that id starts, by its file.
        DesktopEntry installed;
        installed.desktopId = QStringLiteral("Scribbon.desktop");
        installed.path = QStringLiteral("/opt/apps/Scribbon.desktop");
        m_fake->setInstalled({installed});
        m_fake->setRunning({other});
        // Nothing matching runs now, so the installed entry is launched by its file path, and no
        // new activation happens.
        m_fake->setLaunchableIds({installed.path});
        QVERIFY(catalog.trigger(action));
        QTRY_COMPARE(m_fake->launchRequests(), QStringList{installed.path});
        QCOMPARE(m_fake->activatedPids().size(), 1);
        QTRY_COMPARE(catalog.statusToast(), std::optional<QString>(QStringLiteral("已启动 Scribbon")));
        QCOMPARE(m_fake->mainThreadLookups(),
                 0); // the window list and the entries are read off the main thread
    }

    void aShellSnippetReallyRuns() {
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        const QString marker = m_sandbox->root() + QStringLiteral("/snippet ran");
        LauncherAction action = builtIn(catalog, QStringLiteral("sh-port-kill-5173"));
        // The marker path holds a space, hence the single quotes; cd / shows the snippet does not
        // rely on the working directory.
        action.invokeURI = QStringLiteral("cd / && touch '%1'").arg(marker);
        QVERIFY(catalog.trigger(action));
        QCOMPARE(catalog.statusToast(), std::optional<QString>(QStringLiteral("已派发 Shell")));
        // The dispatch toast and highlight appear at once, before the snippet has finished.
        QCOMPARE(catalog.triggerFlashID(), std::optional(action.id)); // "执行中…" while it runs
        QTRY_VERIFY(QFile::exists(marker));
        QTRY_COMPARE(catalog.statusToast(), std::optional<QString>(QStringLiteral("Shell 已完成")));
    }

    void countsAndTimesSurviveARestart() {
        const QDateTime before = QDateTime::currentDateTimeUtc();
        {
            LauncherCatalog catalog(*m_fake, m_processes);
            catalog.start();
            catalog.trigger(builtIn(catalog, QStringLiteral("combo-desk-morning")));
            catalog.trigger(builtIn(catalog, QStringLiteral("sop-deploy-bt")));
        }
        QVERIFY(QFile::exists(m_sandbox->configHome() + QStringLiteral("/Tolvane/Tolvane.conf")));
        LauncherCatalog restarted(*m_fake, m_processes);
        restarted.start();
        QCOMPARE(builtIn(restarted, QStringLiteral("combo-desk-morning")).triggerCount, 1);
        QCOMPARE(builtIn(restarted, QStringLiteral("sop-deploy-bt")).triggerCount, 1);
        QCOMPARE(builtIn(restarted, QStringLiteral("sc-focus-mode")).triggerCount, 0);
        const std::optional<QDateTime> ran =
            builtIn(restarted, QStringLiteral("combo-desk-morning")).lastRunAt;
        QVERIFY(ran);
        // A millisecond of slack allows for the stored time's millisecond rounding.
        QVERIFY(*ran >= before.addMSecs(-1) && *ran <= QDateTime::currentDateTimeUtc());
        QVERIFY(!builtIn(restarted, QStringLiteral("sc-focus-mode")).lastRunAt);
        // The counts keep their plain format; the times have their own group beside them.
        const auto settings = ProgramSettings::open();
        // Counts are stored as plain numbers in one group, times as ISO strings with milliseconds
        // in another.
        QCOMPARE(settings->value(QStringLiteral("launcher.triggerCounts/combo-desk-morning")).toString(),
                 QStringLiteral("1"));
        QCOMPARE(QDateTime::fromString(
                     settings->value(QStringLiteral("launcher.triggerTimes/combo-desk-morning")).toString(),
                     Qt::ISODateWithMs),
                 *ran);
    }

    void anUnreadableTimeIsLeftOut() {
        {
            const auto settings = ProgramSettings::open();
            settings->setValue(QStringLiteral("launcher.triggerTimes/combo-desk-morning"),
                               QStringLiteral("2026-03-01T08:30:00.000Z"));
            settings->setValue(QStringLiteral("launcher.triggerTimes/sop-deploy-bt"), QStringLiteral("soon"));
        }
        // The expected warning must be registered before start, which is when the stored times are
        // read.
        QTest::ignoreMessage(
            QtWarningMsg, "Tolvane.conf 中 launcher.triggerTimes/sop-deploy-bt 的值“soon”无法读取，已忽略");
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        QCOMPARE(builtIn(catalog, QStringLiteral("combo-desk-morning")).lastRunAt,
                 std::optional(QDateTime(QDate(2026, 3, 1), QTime(8, 30), Qt::UTC)));
        // The unreadable time is dropped, and only for its own action.
        QVERIFY(!builtIn(catalog, QStringLiteral("sop-deploy-bt")).lastRunAt);
    }

    void oneUnusableStoredValueErasesNothing() {
        {
            const auto settings = ProgramSettings::open();
            // One good stored count, one unreadable, and an unrelated key that must survive the
            // writes.
            settings->setValue(QStringLiteral("launcher.triggerCounts/combo-desk-morning"), 100);
            settings->setValue(QStringLiteral("launcher.triggerCounts/sop-deploy-bt"),
                               QStringLiteral("many"));
            settings->setValue(QStringLiteral("sidebarExpanded"), true);
        }
        QTest::ignoreMessage(
            QtWarningMsg, "Tolvane.conf 中 launcher.triggerCounts/sop-deploy-bt 的值“many”无法读取，已忽略");
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        QCOMPARE(builtIn(catalog, QStringLiteral("combo-desk-morning")).triggerCount, 100);
        QCOMPARE(builtIn(catalog, QStringLiteral("sop-deploy-bt")).triggerCount, 0);
        catalog.trigger(builtIn(catalog, QStringLiteral("sc-focus-mode")));
        catalog.waitForWrites();
        // The unreadable value is warned about again when the stored counts are read back here.
        QTest::ignoreMessage(
            QtWarningMsg, "Tolvane.conf 中 launcher.triggerCounts/sop-deploy-bt 的值“many”无法读取，已忽略");
        // The new count joins the good one; the unreadable one is left out of the result but stays
        // in the file.
        QCOMPARE(LauncherCatalog::storedCounts(),
                 (QHash<QString, qint64>{{"combo-desk-morning", 100}, {"sc-focus-mode", 1}}));
        // The unreadable value stays for the user to mend; nothing else in the file changed.
        QCOMPARE(
            ProgramSettings::open()->value(QStringLiteral("launcher.triggerCounts/sop-deploy-bt")).toString(),
            QStringLiteral("many"));
        QCOMPARE(ProgramSettings::open()->value(QStringLiteral("sidebarExpanded")).toBool(), true);
    }

    void aSettingsFileThatDoesNotParseIsNeverWritten() {
        const QString path = ProgramSettings::filePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QByteArray broken =
            "[launcher.triggerCounts]\ncombo-desk-morning=100\n[sidebar\nexpanded=true\n";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(broken);
        }
        QTest::ignoreMessage(QtWarningMsg,
                             "Tolvane.conf 第 3 行无法解析：节名缺少 ]，已忽略；修好之前不会写入这个文件");
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        QCOMPARE(builtIn(catalog, QStringLiteral("combo-desk-morning")).triggerCount, 100);
        catalog.trigger(builtIn(catalog, QStringLiteral("sc-focus-mode")));
        // The count rises in memory even though it cannot be written.
        QCOMPARE(builtIn(catalog, QStringLiteral("sc-focus-mode")).triggerCount, 1); // counted here
        catalog.waitForWrites();
        // The file stays exactly as the user left it, and nothing was moved aside.
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), broken);
        // No moved-aside copy of the settings file was made.
        QCOMPARE(QFileInfo(path).dir().entryList({QStringLiteral("Tolvane.conf.bad-*")}), QStringList());
        // Stored counts still show only what the untouched file holds.
        QCOMPARE(LauncherCatalog::storedCounts(), (QHash<QString, qint64>{{"combo-desk-morning", 100}}));
    }

    // The user's own actions come after the built-ins, in the record's shape.
    void userActionsLoadAfterTheBuiltIns() {
        writeUserFile(twoActions);
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        // Eight built-ins plus the two from the file, the user's after the built-ins at indices 8
        // and 9.
        QCOMPARE(catalog.actions().size(), 10);
        const LauncherAction docs = catalog.actions().at(8);
        QCOMPARE(docs.id, QStringLiteral("deploy-docs"));
        QVERIFY(catalog.isUserAction(docs.id));
        QVERIFY(!catalog.isUserAction(QStringLiteral("sc-focus-mode")));
        QCOMPARE(docs.protocolKind, LauncherProtocol::shell);
        QCOMPARE(docs.shortcutBadge, std::optional<QString>(QStringLiteral("Alt+9")));
        QCOMPARE(docs.steps.size(), 2);
        // A step given as plain text gets an id from its position, s1.
        QCOMPARE(docs.steps.at(0).id, QStringLiteral("s1"));
        QCOMPARE(docs.steps.at(1).command, std::optional<QString>(QStringLiteral("make docs")));
        QCOMPARE(docs.triggerCount, 0);
        QVERIFY(!docs.lastRunAt);
        QVERIFY(LauncherCategories::contains(LauncherCategory::sop, docs));
        QVERIFY(catalog.userActionProblems().isEmpty());
        QVERIFY(!catalog.statusToast());
        // Its badge is its key; its trigger really runs it and is counted like any other.
        catalog.setCategory(LauncherCategory::all);
        // The badge's number selects the action that carries it.
        QVERIFY(catalog.selectBadge(9));
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("deploy-docs")));
        catalog.trigger(catalog.actions().at(9));
        QCOMPARE(m_fake->openedUrls(), QStringList{"https://example.org/board"});
        // The count reaches storage after the trigger, so it is polled.
        QTRY_COMPARE(LauncherCatalog::storedCounts().value(QStringLiteral("board")), 1);
    }

    void aBadEntryIsSkippedAndNamed_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("toast");
        // Each entry is placed second in the file, which is why every message names item 2.
        QTest::newRow("no name") << QByteArray(R"({"id": "x", "protocolKind": "shell", "invokeURI": "true"})")
                                 << QStringLiteral("动作文件第 2 项：缺少 name，已跳过");
        QTest::newRow("unknown kind")
            << QByteArray(R"({"id": "x", "name": "X", "protocolKind": "applescript"})")
            << QStringLiteral("动作文件第 2 项：protocolKind 应为 shortcuts、kmMacro、shell、axWindow 或 "
                              "sopOnly，已跳过");
        QTest::newRow("a built-in's id")
            << QByteArray(R"({"id": "sc-focus-mode", "name": "X", "protocolKind": "sopOnly"})")
            << QStringLiteral("动作文件第 2 项：id “sc-focus-mode” 已被占用，已跳过");
        QTest::newRow("no address")
            << QByteArray(R"({"id": "x", "name": "X", "protocolKind": "kmMacro", "invokeURI": "not a url"})")
            << QStringLiteral("动作文件第 2 项：invokeURI 不是有效的地址，已跳过");
        QTest::newRow("a slash in the id")
            << QByteArray(R"({"id": "a/b", "name": "X", "protocolKind": "sopOnly"})")
            << QStringLiteral("动作文件第 2 项：id “a/b” 只能用字母、数字、点、下划线和连字符，已跳过");
        QTest::newRow("no window target")
            << QByteArray(R"({"id": "x", "name": "X", "protocolKind": "axWindow"})")
            << QStringLiteral("动作文件第 2 项：缺少要前置的应用 contextLabel，已跳过");
        QTest::newRow("steps of numbers")
            << QByteArray(R"({"id": "x", "name": "X", "protocolKind": "sopOnly", "steps": [1]})")
            << QStringLiteral("动作文件第 2 项：第 1 步既不是文字也不是对象，已跳过");
    }
    // One bad entry among good ones: skipped and named, the others load, the file is left alone.
    void aBadEntryIsSkippedAndNamed() {
        QFETCH(QByteArray, entry);
        QFETCH(QString, toast);
        const QByteArray bytes =
            R"([{"id": "a", "name": "A", "protocolKind": "sopOnly"}, )" + entry +
            R"(, {"id": "c", "name": "C", "protocolKind": "shell", "invokeURI": "true"}])";
        writeUserFile(bytes);
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        // Skipping the eight built-ins: the good entries on either side of the bad one still load.
        QCOMPARE(ids(catalog.actions()).mid(8), (QStringList{"a", "c"}));
        QCOMPARE(catalog.statusToast(), std::optional<QString>(toast));
        QCOMPARE(catalog.userActionProblems().size(), 1);
        // Never rewritten while it holds what the program does not understand.
        LauncherAction added = builtIn(catalog, QStringLiteral("sop-deploy-bt"));
        added.id = QStringLiteral("added");
        // A refusal comes back as a message; nullopt means the change was made.
        const std::optional<QString> refused = catalog.addUserAction(added);
        QVERIFY(refused);
        QVERIFY2(refused->startsWith(QStringLiteral("动作文件第 2 项无效")), qPrintable(*refused));
        // Removing is refused as well, and the file keeps every byte.
        QVERIFY(catalog.removeUserAction(QStringLiteral("a")).has_value());
        QCOMPARE(userFile(), bytes);
    }

    // A save applies at once; a file that stops parsing keeps what was loaded; a removed file
    // takes the user's actions with it.
    void theFileIsFollowedWhileRunning() {
        writeUserFile(R"([{"id": "a", "name": "A", "protocolKind": "sopOnly"}])");
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        // Eight built-ins plus the one user action.
        QCOMPARE(catalog.actions().size(), 9);
        writeUserFile(twoActions);
        QTRY_COMPARE(ids(catalog.actions()).mid(8), (QStringList{"deploy-docs", "board"}));
        // A file cut off mid-object does not parse; the catalog keeps its ten actions and says so
        // in a toast.
        writeUserFile(R"([{"id": "board", "name": )");
        QTRY_VERIFY(catalog.statusToast() &&
                    catalog.statusToast()->endsWith(QStringLiteral("仍使用上次读到的动作")));
        QVERIFY(catalog.statusToast()->startsWith(QStringLiteral("动作文件第 1 行附近不是有效的 JSON")));
        QCOMPARE(catalog.actions().size(), 10);
        QVERIFY(QFile::remove(UserActionsFile::path()));
        // Deleting the file takes the user's actions away, leaving the eight built-ins.
        QTRY_COMPARE(catalog.actions().size(), 8);
    }

    // Adding, editing and removing go through the file, which keeps what it had.
    void writesGoThroughTheFile() {
        writeUserFile(twoActions);
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        LauncherAction action;
        action.id = catalog.newUserActionID();
        // The file already holds two user actions, neither named "user-…", so the first free id is
        // user-1.
        QCOMPARE(action.id, QStringLiteral("user-1"));
        action.name = QStringLiteral("重启开发服务器");
        action.protocolKind = LauncherProtocol::shell;
        action.invokeURI = QStringLiteral("systemctl --user restart dev");
        action.steps = {{QStringLiteral("s1"), QStringLiteral("保存工作"), std::nullopt, std::nullopt}};
        QCOMPARE(catalog.addUserAction(action), std::nullopt);
        QCOMPARE(catalog.statusToast(),
                 std::optional<QString>(QStringLiteral("已添加动作 · 重启开发服务器")));
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("user-1")));
        QCOMPARE(catalog.actions().constLast().name, action.name);
        const QJsonArray written = QJsonDocument::fromJson(userFile()).array();
        QCOMPARE(written.size(), 3);
        // The first entry's plain-text step is written back as text, not turned into an object:
        // the file keeps its own shape.
        QCOMPARE(written.at(0).toObject().value("steps").toArray().at(0).toString(),
                 QStringLiteral("确认分支"));
        QCOMPARE(written.at(2).toObject().value("invokeURI").toString(), action.invokeURI);

        action.name = QStringLiteral("重启开发服务");
        QCOMPARE(catalog.editUserAction(action.id, action), std::nullopt);
        QCOMPARE(catalog.actions().constLast().name, QStringLiteral("重启开发服务"));
        // An unchanged action under its own id passes the check.
        QCOMPARE(catalog.checkUserAction(action, action.id), std::nullopt);
        // What the file would skip is refused before anything is written.
        LauncherAction nameless = action;
        nameless.name.clear();
        // An edit that the file would skip is refused with the same reason before anything is
        // written.
        QCOMPARE(catalog.editUserAction(action.id, nameless),
                 std::optional<QString>(QStringLiteral("缺少 name")));

        // The board's tick is removed along with the action.
        catalog.toggleStep(QStringLiteral("board"), QStringLiteral("s1"));
        QCOMPARE(catalog.removeUserAction(QStringLiteral("board")), std::nullopt);
        QCOMPARE(ids(catalog.actions()).mid(8), (QStringList{"deploy-docs", "user-1"}));
        QVERIFY(catalog.checkedStepIDs().isEmpty());
        QCOMPARE(QJsonDocument::fromJson(userFile()).array().size(), 2);
    }

    void hidingTheBuiltInsKeepsTheUsersOwn() {
        writeUserFile(twoActions);
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        catalog.setShowsBuiltIns(false);
        QCOMPARE(ids(catalog.actions()), (QStringList{"deploy-docs", "board"}));
        // With the built-ins hidden, the selection moves to the first remaining action.
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("deploy-docs")));
        catalog.waitForWrites();
        LauncherCatalog restarted(*m_fake, m_processes);
        restarted.start();
        // Hiding the built-ins is stored and holds after a restart.
        QVERIFY(!restarted.showsBuiltIns());
        QCOMPARE(restarted.actions().size(), 2);
    }

    // Ticked steps are the user's progress: kept per action across a restart; "重置" clears them.
    void tickedStepsSurviveARestart() {
        {
            // No waitForWrites here: destroying the catalog finishes its writes.
            LauncherCatalog catalog(*m_fake, m_processes);
            catalog.start();
            catalog.toggleStep(QStringLiteral("sop-deploy-bt"), QStringLiteral("s1"));
            catalog.toggleStep(QStringLiteral("sop-deploy-bt"), QStringLiteral("s3"));
            catalog.toggleStep(QStringLiteral("sc-focus-mode"), QStringLiteral("s2"));
        }
        LauncherCatalog restarted(*m_fake, m_processes);
        restarted.start();
        QCOMPARE(restarted.checkedStepIDs(),
                 (QSet<QString>{"sop-deploy-bt::s1", "sop-deploy-bt::s3", "sc-focus-mode::s2"}));
        // Reset clears only this action's ticks; the other's stays after the next restart.
        restarted.resetChecks(QStringLiteral("sop-deploy-bt"));
        restarted.waitForWrites();
        LauncherCatalog again(*m_fake, m_processes);
        again.start();
        QCOMPARE(again.checkedStepIDs(), QSet<QString>{"sc-focus-mode::s2"});
    }

    // `tolvane actions` prints what the launcher lists, and names what it skipped.
    void theActionsCommandPrintsEveryAction() {
        writeUserFile(
            R"([{"id": "board", "name": "看板", "protocolKind": "shortcuts", "invokeURI": "https:\/\/example.org/board"},
                          {"id": "broken"}])");
        {
            LauncherCatalog catalog(*m_fake, m_processes);
            catalog.start();
            catalog.trigger(builtIn(catalog, QStringLiteral("board")));
            // The outcome is awaited so the count is stored before the catalog is destroyed.
            QTRY_VERIFY(catalog.lastOutcome(QStringLiteral("board"))); // counted once it happened
        }
        QProcess process;
        process.start(qEnvironmentVariable("TOLVANE_BIN"), {QStringLiteral("actions")});
        // Waits up to 20 seconds for the separate program to finish.
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitCode(), 0);
        const QJsonArray actions =
            QJsonDocument::fromJson(process.readAllStandardOutput()).object().value("actions").toArray();
        QCOMPARE(actions.size(), 9);
        QCOMPARE(actions.at(0).toObject().value("id").toString(), QStringLiteral("combo-desk-morning"));
        QCOMPARE(actions.at(0).toObject().value("builtIn").toBool(), true);
        QCOMPARE(actions.at(0).toObject().value("triggerCount").toInt(), 0);
        // An action that never ran has no lastRunAt key at all.
        QVERIFY(!actions.at(0).toObject().contains("lastRunAt"));
        const QJsonObject board = actions.at(8).toObject();
        QCOMPARE(board.value("builtIn").toBool(), false);
        QCOMPARE(board.value("triggerCount").toInt(), 1);
        // The user's action reports its time as a positive number.
        QVERIFY(board.value("lastRunAt").toDouble() > 0);
        QVERIFY(
            QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("第 2 项：缺少 name")));
    }

    // Settings wait for the disk on the writer's thread, never on the caller's: while the writer is
    // busy the file is untouched and the caller has returned; then the values land and read back.
    void settingsAreStoredOnTheWriterThread() {
        QObject context;
        SupportFileWriter writer(&context);
        QSemaphore busy;
        // The first queued job blocks on the semaphore, so the settings write waits behind it on
        // the writer's thread.
        writer.write(QStringLiteral("another file"), [&busy] { busy.acquire(); });
        ProgramSettings::store(writer, {{QStringLiteral("sidebarExpanded"), true},
                                        {QStringLiteral("launcher.triggerCounts/sop-deploy-bt"), 3}});
        // The store call has returned while the file is still untouched.
        QVERIFY(!QFile::exists(ProgramSettings::filePath()));
        busy.release();
        writer.waitForWrites();
        QCOMPARE(ProgramSettings::open()->value(QStringLiteral("sidebarExpanded")).toBool(), true);
        QCOMPARE(LauncherCatalog::storedCounts(), (QHash<QString, qint64>{{"sop-deploy-bt", 3}}));
    }

    void unparsableSettingsLinesAreNamed_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("problems");
        // A ";" comment, a blank line and a value continued with a backslash all parse without
        // complaint.
        QTest::newRow("good") << QByteArray("; note\n[a]\nk=v\n\nlong=1\\\n2\n") << QStringList{};
        QTest::newRow("open section") << QByteArray("[a]\nk=v\n[b\n")
                                      << QStringList{"Tolvane.conf 第 3 行无法解析：节名缺少 ]，已忽略"};
        QTest::newRow("no equals") << QByteArray("[a]\njust words\nk=v\n")
                                   << QStringList{"Tolvane.conf 第 2 行无法解析：没有 =，已忽略"};
    }
    void unparsableSettingsLinesAreNamed() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, problems);
        // Problems carry the 1-based line number of the bad line.
        QCOMPARE(ProgramSettings::unparsableLines(text), problems);
    }

    void anUnknownIdIsNotCounted() {
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        LauncherAction stranger = builtIn(catalog, QStringLiteral("sop-deploy-bt"));
        stranger.id = QStringLiteral("not-built-in");
        catalog.trigger(stranger);
        // An action whose id is not in the catalog leaves storage empty.
        QVERIFY(LauncherCatalog::storedCounts().isEmpty());
    }
};

// No widgets are needed; the core event loop serves the timers, the file watcher and the writer.
QTEST_GUILESS_MAIN(LauncherCatalogTest)
#include "LauncherCatalogTest.moc"
