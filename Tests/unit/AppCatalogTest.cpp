/*
 * Unit tests for AppCatalog: sorting and duplicate removal in buildApps, filtering by segment and
 * search text, a full reload through the real workspace over sandboxed XDG folders with running
 * flags taken from fake windows, the poll that updates those flags without a reload, starting
 * twice, and choosing between launching and activating. Each test builds its own workspace and
 * catalog; a reload is always awaited through reloadFinished before the catalog is read.
 */
#include "Services/AppCatalog.h"
#include "AppSamples.h"
#include "FakeRunningWindows.h"
#include "FakeWorkspace.h"
#include "Platform/LinuxProcessLauncher.h"
#include "Platform/LinuxWorkspace.h"
#include "XdgSandbox.h"

#include <QtTest>

using namespace AppSamples;

// The applications catalog: sorting, filtering, the walk through the real workspace with running
// flags from a window server, the 4 s poll, launching.
class AppCatalogTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void sortsByNameIgnoringCaseAndKeepsScanOrderOfEqualNames() {
        // Six entries give five apps because the two identical beta entries become one. Alpha,
        // alpha and ALPHA are equal when case is ignored and stay in scan order. Only Gamma's path
        // is in the running set, and it sorts last, so index 4 is the running one.
        const QList<DesktopEntry> entries = {entry("b", "beta"),  entry("a1", "Alpha"), entry("a2", "alpha"),
                                             entry("g", "Gamma"), entry("a3", "ALPHA"), entry("b", "beta")};
        const QList<CatalogApp> apps = AppCatalog::buildApps(entries, {entries.at(3).path});
        QCOMPARE(names(apps), (QStringList{"Alpha", "alpha", "ALPHA", "beta", "Gamma"}));
        QCOMPARE(apps.at(4).isRunning, true);
        QCOMPARE(apps.at(0).bundleIdentifier, std::optional<QString>(QStringLiteral("a1")));
        QCOMPARE(apps.at(0).url, QUrl::fromLocalFile(entries.at(1).path));
    }

    // Each row gives a segment raw value, a search text and the expected names in sorted order.
    void filters_data() {
        QTest::addColumn<QString>("segment");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("overview shows all") << "overview"
                                            << "" << QStringList{"Files", "Firefox", "文本编辑器"};
        QTest::newRow("apps shows all") << "apps"
                                        << "" << QStringList{"Files", "Firefox", "文本编辑器"};
        QTest::newRow("running only") << "running"
                                      << "" << QStringList{"Firefox", "文本编辑器"};
        QTest::newRow("blank search") << "apps"
                                      << " \n " << QStringList{"Files", "Firefox", "文本编辑器"};
        QTest::newRow("trimmed, any case") << "apps"
                                           << "  FIRE " << QStringList{"Firefox"};
        QTest::newRow("part of the identifier") << "apps"
                                                << "gnome.nautilus" << QStringList{"Files"};
        QTest::newRow("CJK name") << "apps"
                                  << "编辑" << QStringList{"文本编辑器"};
        // The sample entries live under /usr/share/applications (see the launch test below), so a
        // match here would mean the path was searched.
        QTest::newRow("the path is not searched") << "apps"
                                                  << "usr/share" << QStringList{};
        // Files is not running, so the running segment removes it before the search can match it.
        QTest::newRow("running and searched") << "running"
                                              << "files" << QStringList{};
    }

    void filters() {
        QFETCH(QString, segment);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        const DesktopEntry files = entry("org.gnome.Nautilus", "Files");
        const DesktopEntry firefox = entry("firefox-esr", "Firefox");
        const DesktopEntry editor = entry("org.gnome.TextEditor", "文本编辑器");
        FakeWorkspace workspace;
        // Installed out of order, so the expected lists also check the sort.
        workspace.setInstalled({editor, files, firefox});
        workspace.setRunning({running(firefox), running(editor)});
        AppCatalog catalog(workspace);
        QSignalSpy loaded(&catalog, &AppCatalog::reloadFinished);
        catalog.reload();
        QVERIFY(loaded.wait());
        catalog.setSegment(*HalvexSegments::fromRawValue(segment));
        catalog.setSearchText(search);
        QCOMPARE(names(catalog.filteredApps()), expected);
        // The running count ignores the segment and the search: it is 2 in every row.
        QCOMPARE(catalog.runningCount(), 2);
    }

    void walksTheApplicationFoldersAndFollowsRunningWindows() {
        XdgSandbox sandbox;
        // With LANGUAGE set the catalog should pick Name[zh_CN]; it is unset after loading so
        // later tests see the usual names.
        qputenv("LANGUAGE", "zh_CN");
        // This xeyes.desktop in the data home shadows the one of the same name in the first system
        // folder, so "System Eyes" must not appear.
        sandbox.writeDesktopEntry(sandbox.dataHome(), QStringLiteral("xeyes.desktop"),
                                  XdgSandbox::applicationEntry("Eyes", "xeyes", "Name[zh_CN]=眼睛\n"));
        sandbox.writeDesktopEntry(sandbox.dataDirs().at(0), QStringLiteral("xeyes.desktop"),
                                  XdgSandbox::applicationEntry("System Eyes", "xeyes"));
        // An entry in a subfolder gets the identifier tools-clock, with the folder joined to the
        // name by a dash.
        sandbox.writeDesktopEntry(sandbox.dataDirs().at(1), QStringLiteral("tools/clock.desktop"),
                                  XdgSandbox::applicationEntry("Clock", "xclock", "StartupWMClass=XClock\n"));
        FakeRunningWindows windows;
        windows.setOwners({{7, 300, QStringLiteral("xclock"), QStringLiteral("XClock"), {}}});
        LinuxProcessLauncher processes;
        LinuxWorkspace workspace(&windows, processes);
        AppCatalog catalog(workspace);
        QSignalSpy loaded(&catalog, &AppCatalog::reloadFinished);
        // start() both begins polling and triggers the first reload, so the catalog reports
        // loading right away.
        catalog.start();
        QVERIFY(catalog.isLoading());
        QVERIFY(loaded.wait());
        qunsetenv("LANGUAGE");
        QVERIFY(!catalog.isLoading());
        QCOMPARE(names(catalog.apps()), (QStringList{"Clock", "眼睛"}));
        const CatalogApp clock = catalog.apps().at(0);
        QCOMPARE(clock.id, sandbox.dataDirs().at(1) + QStringLiteral("/applications/tools/clock.desktop"));
        QCOMPARE(clock.bundleIdentifier, std::optional<QString>(QStringLiteral("tools-clock")));
        QVERIFY(clock.isRunning);
        QVERIFY(!catalog.apps().at(1).isRunning);

        // The loop's poll, not a reload, picks the change up.
        QSignalSpy changed(&catalog, &AppCatalog::appsChanged);
        windows.setOwners({{9, 301, QStringLiteral("xeyes"), QStringLiteral("XEyes"), {}}});
        // Waiting twice the poll interval leaves room for at least one poll; reloadFinished
        // staying at 1 proves that the poll, not a reload, picked the change up.
        QTRY_VERIFY_WITH_TIMEOUT(catalog.apps().at(1).isRunning, 2 * AppCatalog::pollIntervalMs);
        QVERIFY(!catalog.apps().at(0).isRunning);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(catalog.runningCount(), 1);
        catalog.setSegment(HalvexSegment::running);
        // In the running segment the filtered list holds exactly the running apps.
        QCOMPARE(catalog.filteredApps().size(), catalog.runningCount());
    }

    void startTwiceKeepsOneLoop() {
        FakeWorkspace workspace;
        AppCatalog catalog(workspace);
        catalog.start();
        // The second start must not add a second poll loop; its reload replaces the first one's,
        // so reloadFinished fires only once.
        catalog.start();
        QVERIFY(catalog.isPolling());
        QSignalSpy loaded(&catalog, &AppCatalog::reloadFinished);
        QVERIFY(loaded.wait());
        QCOMPARE(loaded.count(), 1); // the first reload was superseded
        catalog.stop();
        QVERIFY(!catalog.isPolling());
    }

    void launchStartsOnlyWhatHasNoWindow() {
        FakeWorkspace workspace;
        const DesktopEntry firefox = entry("firefox-esr", "Firefox");
        const DesktopEntry term = entry("xterm", "XTerm");
        workspace.setInstalled({firefox, term});
        AppCatalog catalog(workspace);
        QSignalSpy loaded(&catalog, &AppCatalog::reloadFinished);
        catalog.reload();
        QVERIFY(loaded.wait());
        // Firefox has no running entry, so launch asks the workspace to start its desktop file;
        // QTRY waits because the launch completes asynchronously.
        catalog.launch(catalog.apps().constFirst()); // Firefox: no window anywhere
        QTRY_COMPARE(workspace.launchRequests(), QStringList{"/usr/share/applications/firefox-esr.desktop"});
        QVERIFY(!catalog.apps().constFirst().isRunning);

        // XTerm got a window after the last poll: its flag is stale, its window is not.
        RunningApplication xterm = running(term);
        // The new running entry is set without a reload or poll, so the catalog's flag for XTerm
        // is still false; launch must look again and find its windows.
        xterm.windowIds = {7, 3};
        workspace.setRunning({xterm});
        catalog.launch(catalog.apps().at(1));
        // XTerm is activated through its pid instead of being started, which leaves the launch log
        // at one request.
        QTRY_COMPARE(workspace.activatedPids(), QList<qint64>{xterm.pid});
        QCOMPARE(workspace.launchRequests().size(), 1);
    }
};

// A GUI-less application object is enough: the tests need only its event loop for signal waits,
// timers and the poll.
QTEST_GUILESS_MAIN(AppCatalogTest)
#include "AppCatalogTest.moc"
