/*
 * Checks that child processes started in three ways see the environment as it was before
 * TolvaneApp::prepareWebEngine added its web engine variables: through the process launcher,
 * through a desktop entry launched through GIO, and by opening a URL with xdg-open. initTestCase
 * builds a sandbox holding two copies of a shell script that dumps env into one file. It puts the
 * sandbox's bin directory first in PATH and only then calls prepareWebEngine. Each data row
 * deletes the record file, starts a child and waits until the script has written the file.
 */
#include "App/TolvaneApp.h"
#include "Platform/DesktopEntries.h"
#include "Platform/LinuxProcessLauncher.h"
#include "Platform/LinuxWorkspace.h"
#include "XdgSandbox.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <unistd.h>

// Programs Tolvane starts get the environment Tolvane was given, not the web engine's settings
// it adds to its own environment at start-up.
class ChildEnvironmentTest : public QObject {
    Q_OBJECT

    std::unique_ptr<XdgSandbox> m_sandbox;
    // Shared by every row and also handed to LinuxWorkspace.
    LinuxProcessLauncher m_processes;

    // Every recorder writes this one file, so each row removes it before starting its child.
    QString record() const { return m_sandbox->root() + QStringLiteral("/env.txt"); }

    // An executable script that writes the environment it was started with.
    QString writeRecorder(const QString &path) const {
        QFile file(path);
        // Returns an empty path on failure; the callers ignore the result.
        if (!file.open(QIODevice::WriteOnly)) return {};
        // Writing to a .tmp file and renaming it makes the record appear only when complete, so
        // the test never reads a half-written dump.
        file.write(
            QStringLiteral("#!/bin/sh\nenv > '%1.tmp'\n/bin/mv '%1.tmp' '%1'\n").arg(record()).toUtf8());
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    QStringList recorded() const {
        QFile file(record());
        if (!file.open(QIODevice::ReadOnly)) return {};
        // A missing or empty file gives an empty list, which the QTRY loop treats as not yet
        // written.
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

  private Q_SLOTS:
    void initTestCase() {
        m_sandbox = std::make_unique<XdgSandbox>();
        QDir().mkpath(m_sandbox->root() + QStringLiteral("/bin"));
        writeRecorder(m_sandbox->root() + QStringLiteral("/bin/xdg-open"));
        writeRecorder(m_sandbox->root() + QStringLiteral("/bin/recorder"));
        m_sandbox->writeDesktopEntry(
            m_sandbox->dataDirs().at(0), QStringLiteral("org.example.Recorder.desktop"),
            XdgSandbox::applicationEntry(QStringLiteral("Recorder"),
                                         m_sandbox->root() + QStringLiteral("/bin/recorder")));
        // Prepending makes a lookup of xdg-open find the sandbox script first.
        qputenv("PATH",
                (m_sandbox->root() + QStringLiteral("/bin:") + qEnvironmentVariable("PATH")).toLocal8Bit());
        // What the user started Tolvane with; the test runner's own sandbox switch is not part of it.
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        // A marker that must reach every child unchanged.
        qputenv("TOLVANE_GIVEN", "kept");
        // Start-up as the program does it: remember the environment, then set the engine's flags.
        TolvaneApp::prepareWebEngine();
        QVERIFY(qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"));
        // The sandbox switch is expected only when running as root.
        QCOMPARE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), geteuid() == 0);
    }

    void cleanupTestCase() { m_sandbox.reset(); }

    void childrenGetTheGivenEnvironment_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("process launcher (terminals, shell snippets)") << "launcher";
        QTest::newRow("desktop entry through GIO (applications, editors)") << "entry";
        QTest::newRow("xdg-open (remotes, URLs)") << "url";
    }
    void childrenGetTheGivenEnvironment() {
        QFETCH(QString, how);
        QFile::remove(record());
        // The workspace shares m_processes, so URL opening goes through the same launcher.
        LinuxWorkspace workspace(nullptr, m_processes);
        if (how == QLatin1String("launcher"))
            QVERIFY(m_processes.startDetached(m_sandbox->root() + QStringLiteral("/bin/recorder"), {}));
        else if (how == QLatin1String("entry"))
            QVERIFY(DesktopEntries::launch(
                {m_sandbox->dataDirs().at(0) + QStringLiteral("/applications/org.example.Recorder.desktop"),
                 {},
                 {}}));
        else
            QVERIFY(workspace.openUrl(QStringLiteral("https://forge.example/g/r")));
        // Polls with the event loop running until the child has renamed its record into place.
        QTRY_VERIFY(!recorded().isEmpty());
        const QStringList environment = recorded();
        QVERIFY(environment.contains(QStringLiteral("TOLVANE_GIVEN=kept")));
        // Any variable with the engine prefix means a start-up addition leaked into the child.
        for (const QString &line : environment)
            QVERIFY2(!line.startsWith(QLatin1String("QTWEBENGINE_")), qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(ChildEnvironmentTest)
#include "ChildEnvironmentTest.moc"
