#include "Services/LauncherCatalog.h"
#include "FakeWorkspace.h"
#include "Platform/LinuxProcessLauncher.h"
#include "Services/ProgramSettings.h"
#include "XdgSandbox.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

// The launcher catalog: built-ins, category and search filter, selection, step checks, trigger
// per protocol with toasts and highlights, and counts that survive a restart.
class LauncherCatalogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<XdgSandbox> m_sandbox;
    std::unique_ptr<FakeWorkspace> m_fake;
    LinuxProcessLauncher m_processes;

    static QStringList ids(const QList<LauncherAction> &actions) {
        QStringList result;
        for (const LauncherAction &action : actions)
            result.append(action.id);
        return result;
    }

    LauncherAction builtIn(LauncherCatalog &catalog, const QString &id) const {
        for (const LauncherAction &action : catalog.actions())
            if (action.id == id) return action;
        return {};
    }

  private Q_SLOTS:
    void init() {
        m_sandbox = std::make_unique<XdgSandbox>();
        m_fake = std::make_unique<FakeWorkspace>();
    }
    void cleanup() { m_sandbox.reset(); }

    void startsWithTheEightBuiltIns() {
        LauncherCatalog catalog(*m_fake, m_processes);
        QVERIFY(catalog.actions().isEmpty());
        catalog.start();
        QCOMPARE(ids(catalog.actions()),
                 (QStringList{"combo-desk-morning", "sh-git-status-lab", "sc-focus-mode", "ax-scribbon",
                              "sop-deploy-bt", "combo-ship-h5", "sh-port-kill-5173", "sc-screenshot-sop"}));
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("combo-desk-morning")));
        const LauncherAction lab = catalog.actions().at(1);
        QCOMPARE(lab.triggerCount, 42);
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

    void filters_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all") << "all"
                             << "" << QStringList{"combo-desk-morning", "sh-git-status-lab", "sc-focus-mode",
                                                  "ax-scribbon",        "sop-deploy-bt",     "combo-ship-h5",
                                                  "sh-port-kill-5173",  "sc-screenshot-sop"};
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
        QTest::newRow("only in a step title") << "all"
                                              << "勿扰" << QStringList{};
        QTest::newRow("only in invokeURI") << "all"
                                           << "kmtrigger" << QStringList{};
        QTest::newRow("window, q") << "window"
                                   << "q" << QStringList{};
    }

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
        catalog.toggleStep(selected, QStringLiteral("s1"));
        catalog.setCategory(*LauncherCategories::fromRawValue(category));
        catalog.setSearchText(search);
        // The drawer keeps the action and its ticked steps, whatever the filter shows.
        QCOMPARE(catalog.selectedID(), std::optional(selected));
        QCOMPARE(catalog.selected()->id, selected);
        QVERIFY(catalog.checkedStepIDs().contains(LauncherCatalog::checkKey(selected, QStringLiteral("s1"))));
        const std::optional<QString> want = fired.isEmpty() ? std::nullopt : std::optional(fired);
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
        catalog.setSearchText(QStringLiteral("q"));
        QVERIFY(catalog.filtered().isEmpty());
        QCOMPARE(catalog.selected()->id, QStringLiteral("combo-desk-morning")); // kept in the drawer
        QVERIFY(!catalog.selectedIfShown()); // but Return has nothing to fire
        catalog.selectOffset(1);             // nothing to move within
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("combo-desk-morning")));
        catalog.setSelectedID(std::nullopt);
        QVERIFY(!catalog.selected());
        catalog.setSearchText({});
        QCOMPARE(catalog.selected()->id, QStringLiteral("ax-scribbon")); // none chosen: the first shown

        catalog.setCategory(LauncherCategory::sop);
        catalog.selectOffset(1);
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("sop-deploy-bt")));
        catalog.selectOffset(1);
        catalog.selectOffset(1);
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("sc-screenshot-sop")));
        catalog.selectOffset(-5);
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("sh-git-status-lab")));
        catalog.setSelectedID(std::nullopt);
        QCOMPARE(catalog.selected()->id, QStringLiteral("sh-git-status-lab"));
        // A hidden selection: the drawer keeps it; the arrows count from the first shown tile.
        catalog.setSelectedID(QStringLiteral("ax-scribbon"));
        QCOMPARE(catalog.selected()->id, QStringLiteral("ax-scribbon"));
        catalog.selectOffset(1);
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("sop-deploy-bt")));
    }

    void stepChecks() {
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        catalog.toggleStep(QStringLiteral("sh-git-status-lab"), QStringLiteral("s1"));
        catalog.toggleStep(QStringLiteral("sh-git-status-lab"), QStringLiteral("s2"));
        catalog.toggleStep(QStringLiteral("sh-git-status-lab-x"), QStringLiteral("s1"));
        catalog.toggleStep(QStringLiteral("sop-deploy-bt"), QStringLiteral("s3"));
        catalog.toggleStep(QStringLiteral("sop-deploy-bt"), QStringLiteral("s3"));
        QCOMPARE(catalog.checkedStepIDs(), (QSet<QString>{"sh-git-status-lab::s1", "sh-git-status-lab::s2",
                                                          "sh-git-status-lab-x::s1"}));
        catalog.resetChecks(QStringLiteral("sh-git-status-lab"));
        QCOMPARE(catalog.checkedStepIDs(), QSet<QString>{"sh-git-status-lab-x::s1"});
    }

    void triggerOpensUrlsWithToastAndHighlight() {
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        QVERIFY(catalog.trigger(builtIn(catalog, QStringLiteral("sc-focus-mode"))));
        QCOMPARE(m_fake->openedUrls().constLast(),
                 QStringLiteral("shortcuts://run-shortcut?name=Focus%20Halvex"));
        QCOMPARE(catalog.statusToast(), std::optional<QString>(QStringLiteral("已调用 Shortcuts")));
        QCOMPARE(catalog.triggerFlashID(), std::optional<QString>(QStringLiteral("sc-focus-mode")));
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("sc-focus-mode")));
        QCOMPARE(builtIn(catalog, QStringLiteral("sc-focus-mode")).triggerCount, 12);
        QVERIFY(builtIn(catalog, QStringLiteral("sc-focus-mode")).lastRunAt);

        // A second trigger replaces the highlight at once; each clears itself later.
        QVERIFY(catalog.trigger(builtIn(catalog, QStringLiteral("combo-desk-morning"))));
        QCOMPARE(catalog.triggerFlashID(), std::optional<QString>(QStringLiteral("combo-desk-morning")));
        QCOMPARE(catalog.statusToast(), std::optional<QString>(QStringLiteral("已调用 KM Macro")));
        QCOMPARE(m_fake->openedUrls().constLast(), QStringLiteral("kmtrigger://macro=Morning%20Halvex"));
        QTRY_VERIFY(!catalog.triggerFlashID());
        QVERIFY(catalog.statusToast()); // the toast lasts longer than the highlight
        QTRY_VERIFY(!catalog.statusToast());
    }

    void anInvalidUrlIsReportedAndNotCounted() {
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        LauncherAction broken = builtIn(catalog, QStringLiteral("combo-ship-h5"));
        broken.invokeURI = QStringLiteral("kmtrigger://macro=%zz");
        QVERIFY(!catalog.trigger(broken));
        QCOMPARE(catalog.statusToast(), std::optional<QString>(QStringLiteral("URI 无效")));
        QVERIFY(!catalog.triggerFlashID());
        QVERIFY(m_fake->openedUrls().isEmpty());
        QCOMPARE(catalog.selectedID(), std::optional<QString>(QStringLiteral("combo-ship-h5")));
        QCOMPARE(builtIn(catalog, QStringLiteral("combo-ship-h5")).triggerCount, 7);
        QVERIFY(!LauncherCatalog::storedCounts().contains(QStringLiteral("combo-ship-h5")));
    }

    void outcomesAreToldTruly_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("counted");
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("output"); // "-": no output kept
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
        QTest::newRow("snippet fails") << "sh-port-kill-5173"
                                       << "echo oops >&2; echo out; exit 3"
                                       << "Shell 失败：退出码 3" << true << false << "退出码 3"
                                       << "oops\nout\n";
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
        m_fake->setAcceptsUrls(setup != QLatin1String("refuse urls"));
        if (setup == QLatin1String("scribbon runs"))
            m_fake->setRunning({RunningApplication{22, {2}, QStringLiteral("Scribbon"), std::nullopt}});
        if (setup == QLatin1String("scribbon installed")) {
            DesktopEntry installed;
            installed.desktopId = QStringLiteral("Scribbon.desktop");
            installed.path = QStringLiteral("/opt/apps/Scribbon.desktop");
            m_fake->setInstalled({installed});
        }
        if (chosen.protocolKind == LauncherProtocol::shell) chosen.invokeURI = setup;
        QVERIFY(catalog.trigger(chosen));
        QTRY_VERIFY(catalog.lastOutcome(action));
        const LauncherOutcome outcome = *catalog.lastOutcome(action);
        QCOMPARE(catalog.statusToast(), std::optional(toast));
        QCOMPARE(outcome.succeeded, succeeded);
        QCOMPARE(outcome.summary, summary);
        QCOMPARE(outcome.output, output == QLatin1String("-") ? std::nullopt : std::optional(output));
        QVERIFY(qAbs(outcome.at.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        // Only what really happened counts, in the catalog and in the file.
        QCOMPARE(builtIn(catalog, action).triggerCount, before + (counted ? 1 : 0));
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
        QVERIFY(outcome.output->section(QLatin1Char('\n'), 0, 0).toInt() > 30000);
    }

    void checklistOnlyShowsAToast() {
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        QVERIFY(catalog.trigger(builtIn(catalog, QStringLiteral("sop-deploy-bt"))));
        QCOMPARE(catalog.statusToast(),
                 std::optional<QString>(QStringLiteral("已打开步骤清单 · 宝塔发布核对单")));
        QVERIFY(!catalog.triggerFlashID());
        QCOMPARE(LauncherCatalog::storedCounts().value(QStringLiteral("sop-deploy-bt")), 10);
    }

    void windowActivationByNameThenIdThenLaunch() {
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        DesktopEntry scribbon;
        scribbon.desktopId = QStringLiteral("com.scribbon.app.desktop");
        RunningApplication other{11, {1}, QStringLiteral("Terminal"), std::nullopt};
        RunningApplication byId{22, {2}, QStringLiteral("Electron"), scribbon};
        RunningApplication byName{33, {3}, QStringLiteral("my SCRIBBON notes"), std::nullopt};
        const LauncherAction action = builtIn(catalog, QStringLiteral("ax-scribbon"));

        m_fake->setRunning({other, byId, byName});
        QVERIFY(catalog.trigger(action));
        QTRY_COMPARE(m_fake->activatedPids(), QList<qint64>{22}); // the first that matches either way
        QCOMPARE(catalog.statusToast(), std::optional<QString>(QStringLiteral("已请求前置窗口")));
        QCOMPARE(catalog.triggerFlashID(), std::optional<QString>(QStringLiteral("ax-scribbon")));

        // Not running: the installed entry of that id starts, by its file.
        DesktopEntry installed;
        installed.desktopId = QStringLiteral("Scribbon.desktop");
        installed.path = QStringLiteral("/opt/apps/Scribbon.desktop");
        m_fake->setInstalled({installed});
        m_fake->setRunning({other});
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
        action.invokeURI = QStringLiteral("cd / && touch '%1'").arg(marker);
        QVERIFY(catalog.trigger(action));
        QCOMPARE(catalog.statusToast(), std::optional<QString>(QStringLiteral("已派发 Shell")));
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
        QCOMPARE(builtIn(restarted, QStringLiteral("combo-desk-morning")).triggerCount, 19);
        QCOMPARE(builtIn(restarted, QStringLiteral("sop-deploy-bt")).triggerCount, 10);
        QCOMPARE(builtIn(restarted, QStringLiteral("sc-focus-mode")).triggerCount, 11);
        const std::optional<QDateTime> ran =
            builtIn(restarted, QStringLiteral("combo-desk-morning")).lastRunAt;
        QVERIFY(ran);
        QVERIFY(*ran >= before.addMSecs(-1) && *ran <= QDateTime::currentDateTimeUtc());
        QVERIFY(!builtIn(restarted, QStringLiteral("sc-focus-mode")).lastRunAt);
        // The counts keep their plain format; the times have their own group beside them.
        const auto settings = ProgramSettings::open();
        QCOMPARE(settings->value(QStringLiteral("launcher.triggerCounts/combo-desk-morning")).toString(),
                 QStringLiteral("19"));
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
        QTest::ignoreMessage(
            QtWarningMsg, "Tolvane.conf 中 launcher.triggerTimes/sop-deploy-bt 的值“soon”无法读取，已忽略");
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        QCOMPARE(builtIn(catalog, QStringLiteral("combo-desk-morning")).lastRunAt,
                 std::optional(QDateTime(QDate(2026, 3, 1), QTime(8, 30), Qt::UTC)));
        QVERIFY(!builtIn(catalog, QStringLiteral("sop-deploy-bt")).lastRunAt);
    }

    void oneUnusableStoredValueErasesNothing() {
        {
            const auto settings = ProgramSettings::open();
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
        QCOMPARE(builtIn(catalog, QStringLiteral("sop-deploy-bt")).triggerCount, 9);
        catalog.trigger(builtIn(catalog, QStringLiteral("sc-focus-mode")));
        QTest::ignoreMessage(
            QtWarningMsg, "Tolvane.conf 中 launcher.triggerCounts/sop-deploy-bt 的值“many”无法读取，已忽略");
        QCOMPARE(LauncherCatalog::storedCounts(),
                 (QHash<QString, qint64>{{"combo-desk-morning", 100}, {"sc-focus-mode", 12}}));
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
        QCOMPARE(builtIn(catalog, QStringLiteral("sc-focus-mode")).triggerCount, 12); // counted here
        // The file stays exactly as the user left it, and nothing was moved aside.
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), broken);
        QCOMPARE(QFileInfo(path).dir().entryList({QStringLiteral("Tolvane.conf.bad-*")}), QStringList());
        QCOMPARE(LauncherCatalog::storedCounts(), (QHash<QString, qint64>{{"combo-desk-morning", 100}}));
    }

    void unparsableSettingsLinesAreNamed_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("good") << QByteArray("; note\n[a]\nk=v\n\nlong=1\\\n2\n") << QStringList{};
        QTest::newRow("open section") << QByteArray("[a]\nk=v\n[b\n")
                                      << QStringList{"Tolvane.conf 第 3 行无法解析：节名缺少 ]，已忽略"};
        QTest::newRow("no equals") << QByteArray("[a]\njust words\nk=v\n")
                                   << QStringList{"Tolvane.conf 第 2 行无法解析：没有 =，已忽略"};
    }
    void unparsableSettingsLinesAreNamed() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, problems);
        QCOMPARE(ProgramSettings::unparsableLines(text), problems);
    }

    void anUnknownIdIsNotCounted() {
        LauncherCatalog catalog(*m_fake, m_processes);
        catalog.start();
        LauncherAction stranger = builtIn(catalog, QStringLiteral("sop-deploy-bt"));
        stranger.id = QStringLiteral("not-built-in");
        catalog.trigger(stranger);
        QVERIFY(LauncherCatalog::storedCounts().isEmpty());
    }
};

QTEST_GUILESS_MAIN(LauncherCatalogTest)
#include "LauncherCatalogTest.moc"
