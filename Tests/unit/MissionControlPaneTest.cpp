/*
 * Tests the map page as one unit, built from a Git project catalog, app notifications and a motion
 * gate, with the bridge's web view swapped for a recording evaluator so the JavaScript sent to the
 * map can be read back. Each test starts the catalog, waits for reloadFinished and then checks
 * what reached the overlay model, the rows, the detail dock, the toast and the map. init points
 * HOME and the XDG data and config roots at a fresh fixture tree, so support files and settings
 * are read from and written there. Problems in hand-edited placement and settings files must
 * surface as toasts. The web page must freeze while the window cannot be seen.
 */
#include "Views/Pages/Map/MissionControlPane.h"
#include "GitFixture.h"
#include "RecordingJavaScriptEvaluator.h"
#include "Services/AppNotifications.h"
#include "Services/GitProjectCatalog.h"
#include "Services/MapLibreBridge.h"
#include "Services/MotionGate.h"
#include "Services/ProgramSettings.h"
#include "Services/SupportFileWriter.h"
#include "Services/SupportFiles.h"
#include "Views/Kit/ToastBanner.h"
#include "Views/Pages/Map/HalvexHUDOverlay.h"
#include "Views/Pages/Map/MapLibreCanvas.h"
#include "Views/Pages/Map/MissionControlController.h"
#include "Views/Pages/Map/Overlay/DetailDockCard.h"
#include "Views/Pages/Map/Overlay/HUDProjectsHolder.h"
#include "Views/Pages/Map/Tactical/TacticalPOIRow.h"
#include "Views/Pages/Map/Tactical/TacticalSearchClockBar.h"
#include "WidgetProbe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

// The map page as the main view holds it: what reaches the overlay, the toast and the map.
class MissionControlPaneTest : public QObject {
    Q_OBJECT
    std::unique_ptr<GitFixture> m_home;

  private Q_SLOTS:
    void init() {
        m_home = std::make_unique<GitFixture>();
        // These variables must be set before any catalog or settings object is built in the test,
        // because those resolve their paths from them.
        qputenv("HOME", m_home->root().toUtf8());
        qputenv("XDG_DATA_HOME", m_home->path(QStringLiteral(".local/share")).toUtf8());
        // Settings too (the roots, the folds): never the real ones.
        qputenv("XDG_CONFIG_HOME", m_home->path(QStringLiteral(".config")).toUtf8());
        // The fixture holds one repository and one plain folder; later asserts expect two rows, so
        // both are listed, and the search for "notes" keeps only the folder.
        m_home->makeRepository(QStringLiteral("至关重要/alpha"), 2, 1700000000);
        QDir().mkpath(m_home->path(QStringLiteral("重要不可删除/notes")));
    }

    void pageShowsTheControllersStateAndForwardsVisibility() {
        GitProjectCatalog git;
        AppNotifications notifications;
        MotionGate gate;
        MissionControlPane pane(git, nullptr, notifications, gate);
        // Parented to the pane, so it is deleted with it; its statements list is what the
        // visibility check reads later.
        auto *webView = new RecordingJavaScriptEvaluator(&pane);
        pane.bridge().setWebView(webView);
        pane.setChromeLeading(242);
        pane.resize(1200, 800);
        pane.show();
        // Showing the pane starts the controller's key monitor; hiding it stops the monitor again.
        QVERIFY(pane.controller().keyMonitor().isRunning());

        QSignalSpy finished(&git, &GitProjectCatalog::reloadFinished);
        git.start();
        // The reload runs asynchronously, so the test allows it up to 20 s.
        QVERIFY(finished.wait(20000));
        HalvexHUDOverlay *overlay = pane.overlay();
        QTRY_COMPARE(overlay->projectsHolder()->rows().size(), 2);
        QTRY_VERIFY(overlay->model().revealLists);
        QCOMPARE(overlay->model().chromeLeading, 242);
        // The list height is capped at 0.382 of the pane height: 0.382 × 800 = 305.6.
        QCOMPARE(overlay->model().maxListHeight, 0.382 * 800);
        QCOMPARE(overlay->model().projectCount, 2);

        // A row click selects; the dock follows after its delay and names the project.
        TacticalPOIRow *firstRow = overlay->projectsHolder()->rows().first();
        QTest::mouseClick(firstRow, Qt::LeftButton, {}, firstRow->rect().center());
        QCOMPARE(git.selectedID(), std::optional<QString>(git.filteredProjects().first().id));
        // The catalog selects at once, but the model's selected project follows only after the
        // dock's delay, so the immediate check is false and QTRY waits.
        QVERIFY(!overlay->model().selectedProject);
        QTRY_VERIFY(overlay->model().selectedProject);
        QVERIFY(overlay->isDockShown());
        QCOMPARE(overlay->dock()->project().name, git.filteredProjects().first().name);

        // Typing in the search field narrows the catalog's list and shows the hint.
        QTest::keyClicks(overlay->searchBar()->searchField(), QStringLiteral("notes"));
        QCOMPARE(git.searchText(), QStringLiteral("notes"));
        // The hint follows the search text synchronously, while the rows rebuild later, hence QTRY
        // for the count.
        QCOMPARE(overlay->model().searchHint, std::optional<QString>(QStringLiteral("1 个匹配")));
        QTRY_COMPARE(overlay->projectsHolder()->rows().size(), 1);

        pane.controller().showToast(QStringLiteral("已同步 2 个基地"));
        QCOMPARE(pane.toast()->text(), std::optional<QString>(QStringLiteral("已同步 2 个基地")));
        // An ordinary toast clears itself; 5000 ms bounds the wait.
        QTRY_COMPARE_WITH_TIMEOUT(pane.toast()->text(), std::nullopt, 5000);

        // Cleared so that the check below sees only statements caused by the visibility signal.
        webView->statements.clear();
        Q_EMIT notifications.halvexPageVisibility(false);
        QTRY_VERIFY(webView->statements.contains("window.HalvexMap && HalvexMap.setSuspended(true);"));
        pane.hide();
        QVERIFY(!pane.controller().keyMonitor().isRunning());
        pane.show();
        QVERIFY(pane.controller().keyMonitor().isRunning());
    }

    // A hand-edited placement file with one bad entry: the page says which, and for long enough.
    void aBadPlacementEntryIsToldInAToast() {
        // Written before the catalog exists so the first reload reads it; latitude 120 lies
        // outside ±90, which makes entry 1 invalid.
        QVERIFY(SupportFiles::writeAtomically(
            QStringLiteral("project-geo.json"),
            QStringLiteral(R"([{"path":"%1","placeLabel":"厦门","latitude":120,"longitude":500}])")
                .arg(m_home->path(QStringLiteral("至关重要/alpha")))
                .toUtf8()));
        GitProjectCatalog git;
        AppNotifications notifications;
        MotionGate gate;
        MissionControlPane pane(git, nullptr, notifications, gate);
        pane.bridge().setWebView(new RecordingJavaScriptEvaluator(&pane));
        pane.setChromeLeading(88);
        pane.resize(1380, 860);
        pane.show();
        // Expected before start, because the warning is logged during the reload.
        QTest::ignoreMessage(QtWarningMsg, "project-geo.json 第 1 项无效：latitude 超出范围（±90），已忽略");
        QSignalSpy finished(&git, &GitProjectCatalog::reloadFinished);
        git.start();
        QVERIFY(finished.wait(20000));
        const QString told = QStringLiteral("project-geo.json 第 1 项无效：latitude 超出范围（±90），已忽略");
        QTRY_COMPARE(pane.toast()->text(), std::optional(told));
        QTRY_VERIFY(pane.overlay()->model().revealLists);
        saveShot(&pane, QStringLiteral("map-geo-problem"));
        // Waiting 200 ms past the ordinary toast duration shows that a placement problem stays up
        // longer.
        QTest::qWait(MissionControlController::toastDuration + 200);
        QCOMPARE(pane.toast()->text(), std::optional(told)); // outlasts an ordinary toast
    }

    // A settings file with a line that does not parse: told like a bad placement entry, and the
    // file is left as the user wrote it when a setting changes.
    void anUnparsableSettingsFileIsToldInAToast() {
        const QByteArray text("[General]\nprojectsPanelExpanded=true\n[unfinished\n");
        QVERIFY(QDir().mkpath(QFileInfo(ProgramSettings::filePath()).path()));
        QFile file(ProgramSettings::filePath());
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        file.close();
        const QString told = QStringLiteral("Tolvane.conf 第 3 行无法解析：节名缺少 ]，已忽略");
        // The logged warning adds a suffix that the toast leaves out.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(told + QStringLiteral("；修好之前不会写入这个文件")));
        GitProjectCatalog git;
        AppNotifications notifications;
        MotionGate gate;
        MissionControlPane pane(git, nullptr, notifications, gate);
        pane.resize(1380, 860);
        pane.show();
        QTRY_COMPARE(pane.toast()->text(), std::optional(told));
        {
            // The writer's scope ends before the file is read back, so the store attempt is over
            // by the comparison.
            SupportFileWriter writer(&pane);
            ProgramSettings::store(writer, {{QStringLiteral("sidebarExpanded"), true}});
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes must match what was written: an unparsable file is not rewritten.
        QCOMPARE(file.readAll(), text);
    }

    // Minimised, covered or behind the lock screen, the page's renderer stops; seen, it runs again.
    void pageFreezesWhileNobodyCanSeeTheWindow() {
        GitProjectCatalog git;
        AppNotifications notifications;
        MotionGate gate;
        MissionControlPane pane(git, nullptr, notifications, gate);
        pane.resize(800, 600);
        pane.show();
        QWebEnginePage *page = pane.canvas()->webView()->page();
        QVERIFY(page->isVisible());

        // Going away must hide the page at once and freeze it within 5 s; coming back must make it
        // active and visible immediately.
        const auto sleepsAndWakes = [&](const std::function<void(bool)> &setAway) {
            setAway(true);
            QVERIFY(!page->isVisible());
            QTRY_COMPARE_WITH_TIMEOUT(page->lifecycleState(), QWebEnginePage::LifecycleState::Frozen, 5000);
            setAway(false);
            QCOMPARE(page->lifecycleState(), QWebEnginePage::LifecycleState::Active);
            QVERIFY(page->isVisible());
        };
        // Window seen is the inverse of away.
        sleepsAndWakes([&](bool away) { gate.setWindowSeen(!away); });
        sleepsAndWakes([&](bool away) { gate.setScreenAway(away); });

        // Idle is not out of sight: the map stays on screen, only its motion stops.
        gate.setUserAway(true);
        // 1.5 s gives a freeze time to show up, if idleness were wrongly treated as out of sight.
        QTest::qWait(1500);
        QVERIFY(page->isVisible());
        QCOMPARE(page->lifecycleState(), QWebEnginePage::LifecycleState::Active);
    }
};

int main(int argc, char *argv[]) {
    // Both the environment variable and the OpenGL context sharing attribute must be set before
    // QApplication is constructed for Qt WebEngine to use them.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    MissionControlPaneTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MissionControlPaneTest.moc"
