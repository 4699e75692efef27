#include "Views/Pages/Map/MissionControlController.h"
#include "FakeWorkspace.h"
#include "GitFixture.h"
#include "ManualDelayScheduler.h"
#include "RecordingJavaScriptEvaluator.h"
#include "Services/GitProjectCatalog.h"
#include "Services/MapLibreBridge.h"
#include "Services/MapPOIPayload.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {
QString flag(const char *function, bool on) {
    return QStringLiteral("window.HalvexMap && HalvexMap.%1(%2);")
        .arg(QLatin1String(function), on ? QStringLiteral("true") : QStringLiteral("false"));
}

QString padding(int top, int right, int bottom, int left) {
    return QStringLiteral("window.HalvexMap && HalvexMap.setCameraPadding && "
                          "HalvexMap.setCameraPadding(%1, %2, %3, %4);")
        .arg(top)
        .arg(right)
        .arg(bottom)
        .arg(left);
}

QString poiStatement(const QList<GitProject> &projects) {
    QJsonArray list;
    for (const GitProject &project : projects)
        list.append(MapPOIPayload::fromProject(project).toJson());
    return QStringLiteral("window.HalvexMap && HalvexMap.setPOIsBase64 && HalvexMap.setPOIsBase64('") +
           QString::fromLatin1(QJsonDocument(list).toJson(QJsonDocument::Compact).toBase64()) +
           QStringLiteral("');");
}

// The ids of the point list a setPOIsBase64 statement carries.
QStringList poiIDs(const QString &statement) {
    const qsizetype open = statement.lastIndexOf(QLatin1String("('")) + 2;
    const QByteArray json =
        QByteArray::fromBase64(statement.mid(open, statement.size() - open - 3).toLatin1());
    QStringList ids;
    for (const QJsonValue &poi : QJsonDocument::fromJson(json).array())
        ids << poi.toObject().value(QLatin1String("id")).toString();
    return ids;
}
} // namespace

// The map page's logic over a real catalog of a fixture home, a recording web view and a manual clock.
class MissionControlControllerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<GitFixture> m_home;
    std::unique_ptr<GitProjectCatalog> m_git;
    std::unique_ptr<MapLibreBridge> m_bridge;
    RecordingJavaScriptEvaluator *m_webView = nullptr;
    std::unique_ptr<FakeWorkspace> m_workspace;
    std::unique_ptr<ManualDelayScheduler> m_clock;
    std::unique_ptr<MissionControlController> m_page;

    QString id(const QString &relative) const { return m_home->path(relative); }
    GitProject project(const QString &relative) const {
        for (const GitProject &p : m_git->projects())
            if (p.id == id(relative)) return p;
        return {};
    }
    QStringList filteredIDs() const {
        QStringList ids;
        for (const GitProject &p : m_git->filteredProjects())
            ids << p.id;
        return ids;
    }
    // The statements the bridge has evaluated since the last call.
    QStringList sent() {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        return std::exchange(m_webView->statements, {});
    }
    void makeReady() {
        m_bridge->receiveScriptMessage(QStringLiteral("halvexReady"), QJsonValue());
        QTRY_VERIFY(m_bridge->isReady());
    }
    void loadCatalog() {
        QSignalSpy finished(m_git.get(), &GitProjectCatalog::reloadFinished);
        m_git->start();
        QVERIFY(finished.wait(20000));
    }
    bool key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return m_page->keyMonitor().handleKey(key, modifiers);
    }

  private Q_SLOTS:
    void init() {
        m_home = std::make_unique<GitFixture>();
        qputenv("HOME", m_home->root().toUtf8());
        qputenv("XDG_DATA_HOME", m_home->path(QStringLiteral(".local/share")).toUtf8());
        // Settings too (the roots, the folds): never the real ones.
        qputenv("XDG_CONFIG_HOME", m_home->path(QStringLiteral(".config")).toUtf8());
        const QString alpha = m_home->makeRepository(QStringLiteral("至关重要/alpha"), 2, 1700000000);
        m_home->git(alpha, {QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"),
                            QStringLiteral("git@github.com:dev/alpha.git")});
        m_home->makeRepository(QStringLiteral("至关重要/beta"), 1, 1700005000);
        QDir().mkpath(m_home->path(QStringLiteral("至关重要的lab/gamma")));
        QDir().mkpath(m_home->path(QStringLiteral("重要不可删除/delta")));

        m_git = std::make_unique<GitProjectCatalog>();
        m_bridge = std::make_unique<MapLibreBridge>();
        m_webView = new RecordingJavaScriptEvaluator(m_bridge.get());
        m_bridge->setWebView(m_webView);
        m_workspace = std::make_unique<FakeWorkspace>();
        m_clock = std::make_unique<ManualDelayScheduler>();
        m_page = std::make_unique<MissionControlController>(*m_git, *m_bridge, m_workspace.get(), *m_clock);
        m_page->appear();
    }
    void cleanup() {
        sent(); // statements still queued go to this test's web view
        m_page.reset();
        m_git.reset();
        m_bridge.reset();
        m_home.reset();
    }

    void readyMapReceivesTheWholeState() {
        loadCatalog();
        const QString list = poiStatement(m_git->filteredProjects());
        QCOMPARE(sent(), QStringList{});
        // Not ready yet: the list waits out the debounce, then goes out (the page ignores it).
        m_clock->advance(119);
        QCOMPARE(sent(), QStringList{});
        m_clock->advance(1);
        QCOMPARE(sent(), QStringList{list});

        m_page->setBuildingsOn(false);
        QCOMPARE(sent(), QStringList{});
        makeReady();
        QCOMPARE(sent(),
                 (QStringList{list, flag("setDark", true), flag("setBuildings", false), flag("setArcs", true),
                              flag("setWind", true), flag("setDetailOpen", false), padding(0, 0, 0, 0),
                              flag("setReducedMotion", false), flag("setSuspended", false), list}));
        // What the panels cover goes out when it changes, and only then.
        m_page->setCameraPadding(QMargins(300, 60, 360, 200));
        m_page->setCameraPadding(QMargins(300, 60, 360, 200));
        QCOMPARE(sent(), QStringList{padding(60, 360, 200, 300)});

        // Once ready, a new list goes out at once, and an unchanged one not at all.
        m_git->setSearchText(QStringLiteral("alpha"));
        QCOMPARE(sent(), QStringList{poiStatement(m_git->filteredProjects())});
        m_page->appear();
        m_clock->advance(200);
        QCOMPARE(sent(), QStringList{});
    }

    void aBurstOfChangesSendsOnlyTheLastList() {
        loadCatalog();
        m_clock->advance(200);
        sent();
        for (const char *text : {"beta", "delta", "alpha"}) {
            m_git->setSearchText(QString::fromLatin1(text));
            m_clock->advance(50);
        }
        QCOMPARE(sent(), QStringList{});
        m_clock->advance(69);
        QCOMPARE(sent(), QStringList{});
        m_clock->advance(1);
        const QStringList statements = sent();
        QCOMPARE(statements.size(), 1);
        QCOMPARE(poiIDs(statements.first()), QStringList{id("至关重要/alpha")});
    }

    void dockOpensAfterTheDelayForTheStillSelectedProject_data() {
        QTest::addColumn<QStringList>("steps"); // "select NAME", "clear", "wait MS"
        QTest::addColumn<QString>("docked");    // project shown in the dock at the end, or empty
        QTest::newRow("one selection") << QStringList{"select alpha", "wait 139"} << "";
        QTest::newRow("after 140 ms") << QStringList{"select alpha", "wait 140"} << "alpha";
        QTest::newRow("second within the delay")
            << QStringList{"select alpha", "wait 100", "select beta", "wait 100"} << "";
        QTest::newRow("second opens its own delay later")
            << QStringList{"select alpha", "wait 100", "select beta", "wait 140"} << "beta";
        QTest::newRow("cleared during the delay")
            << QStringList{"select alpha", "wait 100", "clear", "wait 500"} << "";
        QTest::newRow("replaced while open: stays open")
            << QStringList{"select alpha", "wait 140", "select beta", "wait 1"} << "beta";
    }
    void dockOpensAfterTheDelayForTheStillSelectedProject() {
        QFETCH(QStringList, steps);
        QFETCH(QString, docked);
        loadCatalog();
        for (const QString &step : steps) {
            const QStringList parts = step.split(u' ');
            if (parts[0] == QLatin1String("select"))
                m_page->select(project(QStringLiteral("至关重要/") + parts[1]));
            else if (parts[0] == QLatin1String("clear"))
                m_page->clearSelection();
            else
                m_clock->advance(parts[1].toInt());
        }
        if (docked.isEmpty()) {
            QVERIFY(!m_page->detailDockVisible());
        } else {
            QVERIFY(m_page->detailDockVisible());
            QCOMPARE(m_git->selectedProject()->name, docked);
        }
    }

    void selectionFliesThereAndClearingClosesTheMap() {
        loadCatalog();
        makeReady();
        m_clock->advance(200);
        sent();
        const QString beta = id("至关重要/beta");
        m_page->select(project(QStringLiteral("至关重要/beta")));
        QCOMPARE(sent(), (QStringList{flag("setDetailOpen", true),
                                      "window.HalvexMap && HalvexMap.flyTo('" + beta + "');",
                                      "window.HalvexMap && HalvexMap.triggerFlightPulse && "
                                      "HalvexMap.triggerFlightPulse('" +
                                          beta + "');"}));
        QCOMPARE(m_git->detailGitLoadingID(), std::optional<QString>(beta));
        // Selecting it again (its row, or search and Return) flies back, wherever the map went.
        m_page->select(project(QStringLiteral("至关重要/beta")));
        QCOMPARE(sent(), (QStringList{flag("setDetailOpen", true),
                                      "window.HalvexMap && HalvexMap.flyTo('" + beta + "');",
                                      "window.HalvexMap && HalvexMap.triggerFlightPulse && "
                                      "HalvexMap.triggerFlightPulse('" +
                                          beta + "');"}));

        // A click on empty map: selection, detail refresh and highlight all go.
        m_bridge->receiveScriptMessage(QStringLiteral("halvexBlank"), QJsonValue());
        QTRY_VERIFY(!m_git->selectedID());
        QCOMPARE(m_git->detailGitLoadingID(), std::nullopt);
        QCOMPARE(sent(),
                 (QStringList{flag("setDetailOpen", false), "window.HalvexMap && HalvexMap.highlight(null);",
                              "window.HalvexMap && HalvexMap.highlight(null);"}));

        m_page->select(project(QStringLiteral("至关重要/beta")));
        m_clock->advance(140);
        sent();
        m_page->resetView();
        QVERIFY(!m_page->detailDockVisible());
        QCOMPARE(sent(),
                 (QStringList{flag("setDetailOpen", false), "window.HalvexMap && HalvexMap.highlight(null);",
                              flag("setDetailOpen", false), "window.HalvexMap && HalvexMap.resetView();"}));
    }

    void mapSelectsProjectsTheFilterHides() {
        loadCatalog();
        m_git->setSearchText(QStringLiteral("alpha"));
        QCOMPARE(filteredIDs(), QStringList{id("至关重要/alpha")});
        m_bridge->receiveScriptMessage(QStringLiteral("halvexSelect"),
                                       QJsonObject{{"id", id("至关重要/beta")}});
        QTRY_COMPARE(m_git->selectedID(), std::optional<QString>(id("至关重要/beta")));
        m_clock->advance(140);
        QVERIFY(m_page->detailDockVisible());
        QCOMPARE(m_git->selectedProject()->name, QStringLiteral("beta"));

        m_bridge->receiveScriptMessage(QStringLiteral("halvexSelect"), QJsonObject{{"id", "/gone"}});
        m_bridge->receiveScriptMessage(QStringLiteral("halvexHover"),
                                       QJsonObject{{"id", id("至关重要/alpha")}});
        QTRY_COMPARE(m_page->listHoverID(), std::optional<QString>(id("至关重要/alpha")));
        QCOMPARE(m_git->selectedID(), std::optional<QString>(id("至关重要/beta")));
        m_bridge->receiveScriptMessage(QStringLiteral("halvexHover"), QJsonValue());
        QTRY_COMPARE(m_page->listHoverID(), std::nullopt);
    }

    void keysRoute_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("action");
        using A = MissionControlKeyMonitor::Action;
        QTest::newRow("Ctrl+K") << int(Qt::Key_K) << int(Qt::ControlModifier) << int(A::commandK);
        QTest::newRow("Shift+Ctrl+K")
            << int(Qt::Key_K) << int(Qt::ControlModifier | Qt::ShiftModifier) << int(A::commandK);
        QTest::newRow("K alone") << int(Qt::Key_K) << 0 << int(A::none);
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << int(A::arrowDown);
        QTest::newRow("up on the keypad") << int(Qt::Key_Up) << int(Qt::KeypadModifier) << int(A::arrowUp);
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << int(A::enter);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << int(A::enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << int(A::escape);
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << int(A::none);
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier) << int(A::none);
        QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << int(Qt::ControlModifier) << int(A::none);
        QTest::newRow("letter") << int(Qt::Key_A) << 0 << int(A::none);
    }
    void keysRoute() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, action);
        QCOMPARE(int(MissionControlKeyMonitor::route(key, Qt::KeyboardModifiers(modifiers))), action);
    }

    void keyboardHighlight_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("start"); // index into the filtered list; -1 none, -2 a project not listed
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("end"); // -1 none
        QTest::newRow("down with none: first") << "" << -1 << "down" << 0;
        QTest::newRow("up with none: last") << "" << -1 << "up" << 3;
        QTest::newRow("down on the last stays") << "" << 3 << "down" << 3;
        QTest::newRow("up on the first stays") << "" << 0 << "up" << 0;
        QTest::newRow("down twice") << "" << 0 << "down down" << 2;
        QTest::newRow("unlisted, up: last") << "至关重要/" << -2 << "up" << 1;
        QTest::newRow("Ctrl+K with none: first") << "" << -1 << "ctrlK" << 0;
        QTest::newRow("Ctrl+K keeps a listed one") << "" << 2 << "ctrlK" << 2;
        QTest::newRow("Shift+Ctrl+K keeps it too") << "" << 2 << "shiftCtrlK" << 2;
        QTest::newRow("Ctrl+K replaces an unlisted one") << "至关重要/" << -2 << "ctrlK" << 0;
        QTest::newRow("arrows on an empty list") << "zzz" << -1 << "down up" << -1;
        QTest::newRow("Escape clears") << "" << 1 << "escape" << -1;
    }
    void keyboardHighlight() {
        QFETCH(QString, search);
        QFETCH(int, start);
        QFETCH(QString, keys);
        QFETCH(int, end);
        loadCatalog();
        const QList<GitProject> all = m_git->filteredProjects();
        m_git->setSearchText(search);
        const QList<GitProject> list = m_git->filteredProjects();
        if (start == -2) {
            const auto unlisted = std::find_if(
                all.begin(), all.end(), [&](const GitProject &p) { return !filteredIDs().contains(p.id); });
            QVERIFY(unlisted != all.end());
            m_page->setListHoverID(unlisted->id);
        } else if (start >= 0) {
            m_page->setListHoverID(list[start].id);
        }
        const int focus = m_page->searchFocusToken();
        for (const QString &k : keys.split(u' ')) {
            bool swallowed = false;
            if (k == "down") swallowed = key(Qt::Key_Down);
            if (k == "up") swallowed = key(Qt::Key_Up);
            if (k == "ctrlK") swallowed = key(Qt::Key_K, Qt::ControlModifier);
            if (k == "shiftCtrlK") swallowed = key(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
            if (k == "escape") swallowed = key(Qt::Key_Escape);
            QVERIFY(swallowed);
        }
        QCOMPARE(m_page->listHoverID(), end < 0 ? std::nullopt : std::optional<QString>(list[end].id));
        if (keys.contains(QLatin1String("CtrlK")) || keys.contains(QLatin1String("ctrlK")))
            QCOMPARE(m_page->searchFocusToken(), focus + 1);
        if (keys == QLatin1String("escape")) {
            QCOMPARE(m_git->searchText(), QString());
            QCOMPARE(m_page->searchHint(), std::nullopt);
        }
    }

    void returnSelectsTheHighlightedOrFirstProject() {
        loadCatalog();
        const int resign = m_page->searchResignToken();
        m_git->setSearchText(QStringLiteral("zzz"));
        QVERIFY(key(Qt::Key_Return)); // swallowed, but nothing to select
        QVERIFY(!m_git->selectedID());
        QCOMPARE(m_page->searchResignToken(), resign);

        m_git->setSearchText(QString());
        QVERIFY(key(Qt::Key_Enter, Qt::KeypadModifier));
        QCOMPARE(m_git->selectedID(), std::optional<QString>(m_git->filteredProjects().first().id));
        QCOMPARE(m_page->searchResignToken(), resign + 1);
        QVERIFY(m_git->detailGitLoadingID());

        QVERIFY(key(Qt::Key_Up));
        QVERIFY(key(Qt::Key_Return));
        QCOMPARE(m_git->selectedID(), std::optional<QString>(m_git->filteredProjects().last().id));
    }

    void filterChangeRepairsTheHighlight() {
        loadCatalog();
        m_page->setListHoverID(id("至关重要的lab/gamma"));
        m_git->setSearchText(QStringLiteral("至关重要/"));
        QCOMPARE(m_page->listHoverID(), std::optional<QString>(m_git->filteredProjects().first().id));
        m_git->setSearchText(QStringLiteral("zzz"));
        QCOMPARE(m_page->listHoverID(), std::nullopt);
    }

    void searchHint_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        QTest::newRow("three matches") << "至关重要"
                                       << "3 个匹配";
        QTest::newRow("one, with blanks") << "  alpha\n"
                                          << "1 个匹配";
        QTest::newRow("none") << "zzz"
                              << "无匹配基地";
        QTest::newRow("blank") << " \n\t"
                               << "";
    }
    void searchHint() {
        QFETCH(QString, text);
        QFETCH(QString, hint);
        loadCatalog();
        m_git->setSearchText(text);
        QCOMPARE(m_page->searchHint().value_or(QString()), hint);
        m_git->setSearchText(QString());
        QCOMPARE(m_page->searchHint(), std::nullopt);
    }

    void newerToastReplacesTheOlderAndStaysItsFullTime() {
        m_page->showToast(QStringLiteral("一"));
        m_clock->advance(1000);
        m_page->showToast(QStringLiteral("二"));
        QCOMPARE(m_page->copyToast(), std::optional<QString>(QStringLiteral("二")));
        m_clock->advance(1599);
        QCOMPARE(m_page->copyToast(), std::optional<QString>(QStringLiteral("二")));
        m_clock->advance(1);
        QCOMPARE(m_page->copyToast(), std::nullopt);

        // The same text again restarts its time as well.
        m_page->showToast(QStringLiteral("三"));
        m_clock->advance(1000);
        m_page->showToast(QStringLiteral("三"));
        m_clock->advance(1000);
        QCOMPARE(m_page->copyToast(), std::optional<QString>(QStringLiteral("三")));
        m_clock->advance(600);
        QCOMPARE(m_page->copyToast(), std::nullopt);
    }

    void projectActionsToast_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("asked"); // what the workspace was asked, the project folder as %1
        QTest::newRow("remote") << "remote"
                                << "alpha" << QStringList{} << "已打开 dev/alpha"
                                << "https://github.com/dev/alpha";
        QTest::newRow("no remote") << "remote"
                                   << "beta" << QStringList{} << "无远程地址"
                                   << "";
        QTest::newRow("Cursor") << "cursor"
                                << "alpha" << QStringList{"Cursor"} << "已用 Cursor 打开"
                                << "Cursor:%1";
        QTest::newRow("no Cursor") << "cursor"
                                   << "alpha" << QStringList{"Terminal"} << "未找到 Cursor"
                                   << "Cursor:%1";
        QTest::newRow("Terminal") << "terminal"
                                  << "beta" << QStringList{"Terminal"} << "已在终端打开"
                                  << "Terminal:%1";
        QTest::newRow("no Terminal") << "terminal"
                                     << "beta" << QStringList{} << "未找到终端"
                                     << "Terminal:%1";
    }
    void projectActionsToast() {
        QFETCH(QString, action);
        QFETCH(QString, project);
        QFETCH(QStringList, installed);
        QFETCH(QString, toast);
        QFETCH(QString, asked);
        m_page.reset();
        m_git = std::make_unique<GitProjectCatalog>(m_workspace.get());
        m_page = std::make_unique<MissionControlController>(*m_git, *m_bridge, m_workspace.get(), *m_clock);
        loadCatalog();
        m_workspace->setLaunchableIds(installed);
        const GitProject target = this->project(QStringLiteral("至关重要/") + project);
        if (action == "remote") m_page->openRemote(target);
        if (action == "cursor") m_page->openCursor(target);
        if (action == "terminal") m_page->openTerminal(target);
        QCOMPARE(m_page->copyToast(), std::optional<QString>(toast));
        if (asked.contains(QLatin1String("%1"))) asked = asked.arg(target.path);
        QStringList opened = m_workspace->openedUrls();
        for (const auto &[path, app] : m_workspace->openedPaths())
            opened << app + u':' + path;
        QCOMPARE(opened, asked.isEmpty() ? QStringList{} : QStringList{asked});
    }

    void revealShowsTheFolder() {
        loadCatalog();
        m_page->reveal(project(QStringLiteral("至关重要/beta")));
        QCOMPARE(m_workspace->revealedPaths(), QStringList{id("至关重要/beta")});
        QCOMPARE(m_page->copyToast(), std::optional<QString>(QStringLiteral("已在文件管理器中显示")));
    }

    // The toast tells what the opener really did, not that it was asked.
    void openersThatFailSaySo() {
        loadCatalog();
        m_workspace->setAcceptsUrls(false); // xdg-open found no browser
        m_page->openRemote(project(QStringLiteral("至关重要/alpha")));
        QCOMPARE(m_page->copyToast(), std::optional<QString>(QStringLiteral("无法打开远程链接")));
        m_workspace->setRevealSucceeds(false); // neither a file manager nor a folder handler
        m_page->reveal(project(QStringLiteral("至关重要/beta")));
        QCOMPARE(m_page->copyToast(), std::optional<QString>(QStringLiteral("未找到文件管理器")));
    }

    void copyRemotePutsTheBrowserAddressOnTheClipboard() {
        loadCatalog();
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("earlier"));
        m_page->copyRemote(project(QStringLiteral("至关重要/beta")));
        QCOMPARE(m_page->copyToast(), std::optional<QString>(QStringLiteral("无可复制的远程地址")));
        QCOMPARE(clipboard->text(), QStringLiteral("earlier"));
        m_page->copyRemote(project(QStringLiteral("至关重要/alpha")));
        QCOMPARE(m_page->copyToast(), std::optional<QString>(QStringLiteral("已复制 dev/alpha")));
        QCOMPARE(clipboard->text(), QStringLiteral("https://github.com/dev/alpha"));
        // A token in a remote (an old cache's record) never reaches the clipboard.
        GitProject withToken = project(QStringLiteral("至关重要/alpha"));
        withToken.remoteURL = QStringLiteral("https://oauth2:glpat-XXXX@forge.example/g/r.git");
        m_page->copyRemote(withToken);
        QCOMPARE(clipboard->text(), QStringLiteral("https://forge.example/g/r"));
        QCOMPARE(m_page->copyToast(), std::optional<QString>(QStringLiteral("已复制 g/r")));
    }

    void refreshReportsTheProjectCount() {
        loadCatalog();
        QDir().mkpath(m_home->path(QStringLiteral("重要不可删除/epsilon")));
        m_page->refreshCatalog();
        QVERIFY(m_git->isLoading());
        QCOMPARE(m_page->copyToast(), std::nullopt);
        // A second press during the refresh reports at once, with the count so far.
        m_page->refreshCatalog();
        QCOMPARE(m_page->copyToast(), std::optional<QString>(QStringLiteral("已同步 4 个基地")));
        QTRY_COMPARE_WITH_TIMEOUT(m_page->copyToast(),
                                  std::optional<QString>(QStringLiteral("已同步 5 个基地")), 20000);
    }

    void visibilitySuspendsTheMap() {
        sent();
        m_page->setPageActive(false);
        m_page->setPageActive(true);
        QCOMPARE(sent(), (QStringList{flag("setSuspended", true), flag("setSuspended", false)}));
    }

    void anUnseenWindowSuspendsTheMapLikeAHiddenPage() {
        sent();
        m_page->setWindowSeen(false);
        QCOMPARE(sent(), QStringList{flag("setSuspended", true)});
        m_page->setPageActive(false);
        m_page->setWindowSeen(true);
        QCOMPARE(sent(), QStringList{}); // still hidden behind another page
        m_page->setPageActive(true);
        QCOMPARE(sent(), QStringList{flag("setSuspended", false)});
        m_page->setReducedMotion(true);
        QCOMPARE(sent(), QStringList{flag("setReducedMotion", true)});
        // A page that becomes ready learns both.
        m_page->setWindowSeen(false);
        sent();
        makeReady();
        const QStringList state = sent();
        QVERIFY(state.contains(flag("setReducedMotion", true)));
        QVERIFY(state.contains(flag("setSuspended", true)));
    }

    // A list sent at once supersedes a delayed send still waiting; the older list never lands last.
    void aStaleListNeverReachesTheMap_data() {
        QTest::addColumn<bool>("readyFirst"); // shown while ready, or ready arriving meanwhile
        QTest::newRow("page shown again while ready") << true;
        QTest::newRow("ready arrives during the delay") << false;
    }
    void aStaleListNeverReachesTheMap() {
        QFETCH(bool, readyFirst);
        loadCatalog();
        if (readyFirst) {
            makeReady();
            m_clock->advance(200);
            sent();
            m_page->appear(); // delays the current list by 120 ms
            QVERIFY(m_page->hasPendingPOIPush());
        } else {
            QVERIFY(m_page->hasPendingPOIPush()); // the loaded list, waiting for the page
        }
        m_clock->advance(50);
        if (!readyFirst) makeReady();
        m_git->setSearchText(QStringLiteral("alpha"));
        const QStringList now = sent();
        QVERIFY(!now.isEmpty());
        QCOMPARE(poiIDs(now.last()), QStringList{id("至关重要/alpha")});
        QVERIFY(!m_page->hasPendingPOIPush());
        m_clock->advance(500);
        QCOMPARE(sent(), QStringList{});
    }

    void stagedRevealRunsOnce() {
        QVERIFY(m_page->didColdStart());
        m_clock->advance(59);
        QVERIFY(!m_page->revealTop());
        m_clock->advance(1);
        QVERIFY(m_page->revealTop() && !m_page->revealLists());
        m_clock->advance(60);
        QVERIFY(m_page->revealLists() && !m_page->revealToolbar());
        m_clock->advance(40);
        QVERIFY(m_page->revealToolbar());
        m_page->appear();
        QCOMPARE(m_clock->waiting(), 0);
    }

    void keyMonitorSwallowsOnlyWhileStarted() {
        loadCatalog();
        QWidget window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(window.windowHandle(), Qt::Key_Down);
        QCOMPARE(m_page->listHoverID(), std::nullopt);
        m_page->keyMonitor().start();
        QTest::keyClick(window.windowHandle(), Qt::Key_Down);
        QTest::keyClick(window.windowHandle(), Qt::Key_Down);
        QCOMPARE(m_page->listHoverID(), std::optional<QString>(m_git->filteredProjects()[1].id));
        m_page->keyMonitor().stop();
        QTest::keyClick(window.windowHandle(), Qt::Key_Down);
        QCOMPARE(m_page->listHoverID(), std::optional<QString>(m_git->filteredProjects()[1].id));
    }
};

QTEST_MAIN(MissionControlControllerTest)
#include "MissionControlControllerTest.moc"
