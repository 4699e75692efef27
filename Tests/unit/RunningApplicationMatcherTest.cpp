/*
 * Checks how RunningApplicationMatcher turns a list of windows into running applications by
 * matching them against installed desktop entries. Most tests build the matcher from a fixed entry
 * list and two lambdas that answer per-pid lookups: one returns the program names, the other a
 * process name. They then pass window records of the form {window id, pid, instance, class, app
 * id} to match and read identifier, name, pid and windowIds from the result. The last test uses
 * the one-argument constructor on a real child process, so the matcher looks up the program by
 * itself.
 */
#include "Platform/RunningApplicationMatcher.h"

#include <QProcess>
#include <QtTest>

// Matching managed windows to installed applications: by StartupWMClass, by desktop-file id,
// then by the program Exec runs.
class RunningApplicationMatcherTest : public QObject {
    Q_OBJECT

    static DesktopEntry entry(const QString &id, const QString &name, const QString &executable,
                              const QString &wmClass = {}) {
        // Every entry gets a desktopId ending in ".desktop" and a path under /apps/. The class
        // defaults to empty, so only entries given one can match by StartupWMClass.
        DesktopEntry result;
        result.desktopId = id + QStringLiteral(".desktop");
        result.path = QStringLiteral("/apps/") + result.desktopId;
        result.name = name;
        result.executable = executable;
        result.startupWMClass = wmClass;
        return result;
    }

    // The order matters: "code" comes before "code-url-handler" and both run the program code, so
    // the first-entry-wins row expects "code".
    static QList<DesktopEntry> installed() {
        return {entry("org.example.Notes", "Notes", "notes-bin", "NotesMain"),
                entry("xeyes", "Eyes", "xeyes"), entry("code", "Code Editor", "code"),
                entry("code-url-handler", "Code URL", "code"),
                entry("firefox-esr", "Firefox", "firefox-esr")};
    }

  private Q_SLOTS:
    void match_data() {
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("wmClass");
        QTest::addColumn<QStringList>("executables");
        QTest::addColumn<QString>("expectedId"); // empty: no entry
        QTest::addColumn<QString>("expectedName");

        // Neither the instance "main" nor the class matches an id, and "notesmain" equals the
        // StartupWMClass "NotesMain" only when case is ignored.
        QTest::newRow("StartupWMClass, other case") << "main"
                                                    << "notesmain" << QStringList{} << "org.example.Notes"
                                                    << "Notes";
        QTest::newRow("desktop-file id against the instance") << "xeyes"
                                                              << "XEyes" << QStringList{} << "xeyes"
                                                              << "Eyes";
        // The instance "notes" equals only the last dot-separated part of "org.example.Notes",
        // case aside.
        QTest::newRow("last part of a reverse-DNS id") << "notes"
                                                       << "Notes" << QStringList{} << "org.example.Notes"
                                                       << "Notes";
        // The instance "Navigator" matches nothing, so the class is what finds the id
        // "firefox-esr".
        QTest::newRow("desktop-file id against the class") << "Navigator"
                                                           << "firefox-esr" << QStringList{} << "firefox-esr"
                                                           << "Firefox";
        QTest::newRow("Exec's program, first entry wins") << "electron"
                                                          << "Electron" << QStringList{"code"} << "code"
                                                          << "Code Editor";
        // When nothing matches, the identifier is empty and the name falls back to the class,
        // "Foo".
        QTest::newRow("no match: the class names it") << "foo"
                                                      << "Foo" << QStringList{"foo"} << ""
                                                      << "Foo";
        // With no instance and no class, the name comes from the process-name lambda, which
        // answers "bar" for every pid.
        QTest::newRow("no match and no class: the process name") << ""
                                                                 << "" << QStringList{"bar"} << ""
                                                                 << "bar";
    }

    void match() {
        QFETCH(QString, instance);
        QFETCH(QString, wmClass);
        QFETCH(QStringList, executables);
        QFETCH(QString, expectedId);
        QFETCH(QString, expectedName);
        // The program lambda captures the row's list by reference and ignores the pid, so every
        // window reports the same programs.
        const RunningApplicationMatcher matcher(
            installed(), [&](qint64) { return executables; }, [](qint64) { return QStringLiteral("bar"); });
        // One window, id 7 and pid 42. Whatever the match, it must come back as one application
        // holding window 7.
        const QList<RunningApplication> running = matcher.match({{7, 42, instance, wmClass, {}}});
        QCOMPARE(running.size(), 1);
        QCOMPARE(running.constFirst().identifier(), expectedId);
        QCOMPARE(running.constFirst().name, expectedName);
        QCOMPARE(running.constFirst().windowIds, QList<quint32>{7});
    }

    void groupsWindowsByProcessFrontMostFirst() {
        const RunningApplicationMatcher matcher(
            installed(), [](qint64) { return QStringList(); }, [](qint64) { return QString(); });
        // Windows 10 and 12 share pid 200 and must fold into one application. Window 13 has pid 0
        // and no app id.
        const QList<RunningApplication> running = matcher.match({{10, 200, "xeyes", "XEyes", {}},
                                                                 {11, 100, "notes", "NotesMain", {}},
                                                                 {12, 200, "xeyes", "XEyes", {}},
                                                                 {13, 0, "nopid", "NoPid", {}}});
        // Two results from three pids: the pid-0 window without an app id yields no application.
        QCOMPARE(running.size(), 2);
        // The pid-200 group comes first because its window 10 leads the input list.
        QCOMPARE(running.at(0).pid, 200);
        QCOMPARE(running.at(0).windowIds, (QList<quint32>{10, 12}));
        QCOMPARE(running.at(1).identifier(), QStringLiteral("org.example.Notes"));
    }

    // Wayland tells no processes: one application per app id, matched like a window class.
    void groupsWaylandWindowsByAppId() {
        const RunningApplicationMatcher matcher(
            installed(), [](qint64) { return QStringList(); }, [](qint64) { return QString(); });
        // With pid 0 the app id is the grouping key: 30 and 32 share "xeyes", and 33 has no app
        // id, so it drops out.
        const QList<RunningApplication> running = matcher.match({{30, 0, {}, {}, "xeyes"},
                                                                 {31, 0, {}, {}, "org.other.App"},
                                                                 {32, 0, {}, {}, "xeyes"},
                                                                 {33, 0, {}, {}, {}}});
        QCOMPARE(running.size(), 2);
        QCOMPARE(running.at(0).identifier(), QStringLiteral("xeyes"));
        QCOMPARE(running.at(0).windowIds, (QList<quint32>{30, 32}));
        // The unmatched app id "org.other.App" becomes the name.
        QCOMPARE(running.at(1).name, QStringLiteral("org.other.App"));
    }

    void readsTheExecutableOfARealProcess() {
        QProcess sleeper;
        // A real sleep process gives the matcher a live pid whose program is "sleep", which is the
        // executable of the only entry.
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(sleeper.waitForStarted());
        // Without the lambdas the matcher has to read the process itself, which is the point of
        // this test.
        const RunningApplicationMatcher matcher({entry("sleeper", "Sleeper", "sleep")});
        const QList<RunningApplication> running = matcher.match({{5, sleeper.processId(), {}, {}, {}}});
        // The result is already computed, so the child can be killed before the checks.
        sleeper.kill();
        sleeper.waitForFinished();
        QCOMPARE(running.size(), 1);
        QCOMPARE(running.constFirst().identifier(), QStringLiteral("sleeper"));
    }
};

QTEST_GUILESS_MAIN(RunningApplicationMatcherTest)
#include "RunningApplicationMatcherTest.moc"
