/*
 * Checks LinuxWorkspace against a temporary XDG tree holding two desktop entries whose command is
 * a recorder script, so each launch leaves a file listing the working folder it ran in and the
 * arguments it got. init builds the folder to open, the recorder and the entries, and narrows PATH
 * to the sandbox's bin plus a folder that does not exist, so only tools a test copies there can be
 * found; cleanup restores PATH and drops the sandbox. Window owners come from FakeRunningWindows,
 * while processes really start through LinuxProcessLauncher, so results are polled with QTRY
 * checks.
 */
#include "Platform/LinuxWorkspace.h"
#include "FakeRunningWindows.h"
#include "Platform/LinuxProcessLauncher.h"
#include "XdgSandbox.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <csignal>

// The Linux workspace over real desktop entries: finding applications by name, opening a folder
// with one (a terminal starts in it), launching by id, running applications and activation.
class LinuxWorkspaceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<XdgSandbox> m_sandbox;
    QString m_folder; // the folder being opened: spaces and CJK on purpose
    QString m_record; // what the recorder script saw: its working folder, then its arguments
    // Path of the recorder script, or empty if it could not be written.
    QString m_recorder;
    // PATH as it was before init, put back by cleanup.
    QByteArray m_savedPath;
    FakeRunningWindows m_windows;
    LinuxProcessLauncher m_processes;

    // An executable script that writes its working folder and its arguments, one a line.
    QString writeRecorder(const QString &path) const {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return {};
        // Writing to a .tmp file and moving it into place means a poll never reads a half-written
        // record.
        file.write(QStringLiteral("#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > '%1.tmp'\n"
                                  "/bin/mv '%1.tmp' '%1'\n")
                       .arg(m_record)
                       .toUtf8());
        // The owner execute bit lets the script run as a program.
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    QStringList recorded() const {
        QFile file(m_record);
        if (!file.open(QIODevice::ReadOnly)) return {};
        // The first line is the working folder, so value(1) is the first argument; empty lines are
        // dropped.
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

  private Q_SLOTS:
    // Each test gets a new sandbox, so records and copied tools never carry over.
    void init() {
        m_sandbox = std::make_unique<XdgSandbox>();
        m_folder = m_sandbox->root() + QStringLiteral("/至关重要/my project");
        QDir().mkpath(m_folder);
        m_record = m_sandbox->root() + QStringLiteral("/record.txt");
        m_recorder = writeRecorder(m_sandbox->root() + QStringLiteral("/recorder.sh"));
        m_savedPath = qgetenv("PATH");
        // No x-terminal-emulator unless a test puts one there.
        QDir().mkpath(m_sandbox->root() + QStringLiteral("/bin"));
        qputenv("PATH", (m_sandbox->root() + QStringLiteral("/bin:/nonexistent")).toLocal8Bit());
        m_sandbox->writeDesktopEntry(
            m_sandbox->dataDirs().at(0), QStringLiteral("com.example.cursor.desktop"),
            XdgSandbox::applicationEntry(QStringLiteral("Cursor"), m_recorder + " %F"));
        m_sandbox->writeDesktopEntry(
            m_sandbox->dataDirs().at(0), QStringLiteral("org.example.Console.desktop"),
            XdgSandbox::applicationEntry(QStringLiteral("Console"), m_recorder,
                                         QStringLiteral("Categories=System;TerminalEmulator;\n")));
    }

    void cleanup() {
        qputenv("PATH", m_savedPath);
        m_sandbox.reset();
    }

    // Names match regardless of case, and desktop-file ids match with or without the suffix.
    void opensAFolderWithANamedApplication_data() {
        QTest::addColumn<QString>("appName");
        QTest::newRow("Name") << "Cursor";
        QTest::newRow("Name in other case") << "cURSOR";
        QTest::newRow("desktop-file id") << "com.example.cursor";
        QTest::newRow("desktop-file id with suffix") << "com.example.cursor.desktop";
    }

    void opensAFolderWithANamedApplication() {
        QFETCH(QString, appName);
        LinuxWorkspace workspace(&m_windows, m_processes);
        QVERIFY(workspace.openPathWithApplication(m_folder, appName));
        QTRY_COMPARE(recorded().value(1), m_folder);
    }

    void anUnknownApplicationOpensNothing() {
        LinuxWorkspace workspace(&m_windows, m_processes);
        // With no entry and no command of that name, nothing is started and the call fails.
        QVERIFY(!workspace.openPathWithApplication(m_folder, QStringLiteral("Xcode")));
    }

    // An editor that brought only its command (an AppImage, a tarball) is found on PATH.
    void withoutAnEntryTheCommandOfThatNameOpensIt() {
        // Asked for by a capitalised name, the lower-case command copied onto PATH is found.
        QFile::copy(m_recorder, m_sandbox->root() + QStringLiteral("/bin/zed"));
        LinuxWorkspace workspace(&m_windows, m_processes);
        QVERIFY(workspace.openPathWithApplication(m_folder, QStringLiteral("Zed")));
        QTRY_COMPARE(recorded().value(1), m_folder);
    }

    void terminalIsTheAlternativeWhenThereIsOne() {
        // A terminal gets the folder as its working folder, so the record holds the folder and no
        // arguments.
        QFile::copy(m_recorder, m_sandbox->root() + QStringLiteral("/bin/x-terminal-emulator"));
        LinuxWorkspace workspace(&m_windows, m_processes);
        QVERIFY(workspace.openPathWithApplication(m_folder, QStringLiteral("Terminal")));
        QTRY_COMPARE(recorded(), QStringList{m_folder});
    }

    // Without the alternatives command on PATH, the entry in the TerminalEmulator category is
    // used.
    void terminalIsTheFirstTerminalEmulatorEntryOtherwise() {
        LinuxWorkspace workspace(&m_windows, m_processes);
        QVERIFY(workspace.openPathWithApplication(m_folder, QStringLiteral("Terminal")));
        QTRY_COMPARE(recorded(), QStringList{m_folder});
    }

    void aNamedTerminalAlsoStartsInTheFolder() {
        LinuxWorkspace workspace(&m_windows, m_processes);
        QVERIFY(workspace.openPathWithApplication(m_folder, QStringLiteral("console")));
        QTRY_COMPARE(recorded(), QStringList{m_folder});
    }

    void launchesByDesktopFileId() {
        LinuxWorkspace workspace(&m_windows, m_processes);
        // An id with no desktop entry fails; a known one starts its command.
        QVERIFY(!workspace.launchApplication(QStringLiteral("org.example.Missing")));
        QVERIFY(workspace.launchApplication(QStringLiteral("org.example.Console")));
        QTRY_VERIFY(!recorded().isEmpty());
    }

    void activatesTheTopMostWindowOfARunningApplication() {
        LinuxWorkspace workspace(&m_windows, m_processes);
        // The two windows with pid 4242 merge into one running application; the unmatched owner
        // becomes a second one with no entry.
        m_windows.setOwners(
            {{0x300, 4242, QStringLiteral("console"), QStringLiteral("org.example.Console"), {}},
             {0x200, 4343, QStringLiteral("other"), QStringLiteral("Other"), {}},
             {0x100, 4242, QStringLiteral("console"), QStringLiteral("org.example.Console"), {}}});
        const QList<RunningApplication> running = workspace.runningApplications();
        QCOMPARE(running.size(), 2);
        QCOMPARE(running.at(0).name, QStringLiteral("Console"));
        QCOMPARE(running.at(0).entry->path,
                 m_sandbox->dataDirs().at(0) + QStringLiteral("/applications/org.example.Console.desktop"));
        QVERIFY(!running.at(1).entry);
        QVERIFY(workspace.activate(running.at(0)));
        // Only one window is activated: 0x300, listed first for that application.
        QCOMPARE(m_windows.activated(), QList<quint32>{0x300});
    }

    void anAddressQUrlCannotHoldGoesToXdgOpenAsWritten() {
        QFile::copy(m_recorder, m_sandbox->root() + QStringLiteral("/bin/xdg-open"));
        LinuxWorkspace workspace(&m_windows, m_processes);
        // The percent escape reaches xdg-open unchanged as its first argument.
        QVERIFY(workspace.openUrl(QStringLiteral("kmtrigger://macro=Morning%20Halvex")));
        QTRY_COMPARE(recorded().value(1), QStringLiteral("kmtrigger://macro=Morning%20Halvex"));
        // Text starting with a dash, or holding a bad percent escape, is refused and opens
        // nothing.
        QVERIFY(!workspace.openUrl(QStringLiteral("-x %zz")));
        QVERIFY(!workspace.openUrl(QStringLiteral("some/file%zz")));
    }

    // xdg-open's exit status says whether a handler took the address; one still running after a
    // moment has handed it to a program it keeps (a browser in the foreground), and is left running.
    void theOpenersExitStatusIsTheOutcome_data() {
        QTest::addColumn<QString>("script"); // empty: no xdg-open installed
        QTest::addColumn<bool>("opened");
        QTest::newRow("a handler took it") << "exit 0" << true;
        QTest::newRow("no handler (status 3)") << "exit 3" << false;
        QTest::newRow("the handler failed (status 4)") << "exit 4" << false;
        QTest::newRow("no xdg-open") << "" << false;
        // This opener writes its pid next to itself and then keeps running, which counts as
        // opened.
        QTest::newRow("still running") << "echo $$ > \"$0.pid\"; exec /bin/sleep 30" << true;
    }
    void theOpenersExitStatusIsTheOutcome() {
        QFETCH(QString, script);
        QFETCH(bool, opened);
        const QString opener = m_sandbox->root() + QStringLiteral("/bin/xdg-open");
        // An empty script leaves xdg-open off PATH.
        if (!script.isEmpty()) {
            QFile file(opener);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("#!/bin/sh\n%1\n").arg(script).toUtf8());
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        }
        LinuxWorkspace workspace(&m_windows, m_processes);
        std::optional<bool> outcome;
        QVERIFY(workspace.openUrl(QStringLiteral("https://forge.example/g/r"),
                                  [&outcome](bool ok) { outcome = ok; }));
        // The outcome arrives through the callback, after the call has already returned true.
        QTRY_VERIFY(outcome);
        QCOMPARE(*outcome, opened);
        QFile pidFile(opener + QStringLiteral(".pid"));
        if (pidFile.open(QIODevice::ReadOnly)) {
            const qint64 pid = pidFile.readAll().trimmed().toLongLong();
            // Signal 0 only checks that the process still exists.
            QVERIFY(pid > 0 && ::kill(pid_t(pid), 0) == 0); // not killed when its time was up
            ::kill(pid_t(pid), SIGTERM);
        }
    }

    void nothingRunsWithoutAWindowServer() {
        // With no window source there are no running applications and activation fails.
        LinuxWorkspace workspace(nullptr, m_processes);
        QVERIFY(workspace.runningApplications().isEmpty());
        QVERIFY(!workspace.activate({}));
    }
};

QTEST_GUILESS_MAIN(LinuxWorkspaceTest)
#include "LinuxWorkspaceTest.moc"
