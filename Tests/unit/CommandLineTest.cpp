/*
 * Runs the built program named by TOLVANE_BIN as a child process with the display variables
 * removed. For each argument list it checks the exit status, standard output and standard error
 * against regular expressions. initTestCase points HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR at a
 * temporary directory and listens on SingleInstance::defaultSocketPath(), so any attempt by the
 * program to contact a running instance shows up as a connection, which is checked after each row.
 * run() starts every child; answers covers help, version and error cases from its data table, and
 * manualPageIsWellFormed checks the roff text printed by help --man.
 */
#include "App/SingleInstance.h"

#include <QLocalServer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The real program, run with no display: every answer here must come without a window, and no
// case may start the dashboard or reach a running one.
class CommandLineTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void answers_data();
    void answers();
    void manualPageIsWellFormed();

  private:
    // The default exitCode of -1 with empty texts is what a timed-out or crashed run reports.
    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };
    Run run(const QStringList &arguments);

    // Lives for the whole test case, so the redirected home stays valid across rows.
    QTemporaryDir m_home;
    QLocalServer m_runningInstance;
};

void CommandLineTest::initTestCase() {
    QVERIFY(!qEnvironmentVariableIsEmpty("TOLVANE_BIN"));
    // A "running Tolvane" on the socket the program would look for: nothing may knock on it.
    qputenv("HOME", m_home.path().toUtf8());
    // Configuration sits under the temporary home, away from the real user's settings.
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", m_home.path().toUtf8());
    // The runtime directory is made owner-only before the socket is created in it.
    QFile::setPermissions(m_home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Listening before any row runs means a program that tried to reach a running instance would
    // connect here.
    QVERIFY(m_runningInstance.listen(SingleInstance::defaultSocketPath()));
}

CommandLineTest::Run CommandLineTest::run(const QStringList &arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child gets no display to open a window on.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("TOLVANE_BIN"), arguments);
    // After 20 seconds the child is killed and an empty Run comes back, so the exit code
    // comparison fails with -1.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // A crash also reports -1 rather than whatever exit code the process left behind.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

void CommandLineTest::answers_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // a pattern the standard output must match; empty: it stays empty
    QTest::addColumn<QString>("err"); // likewise for standard error

    // The full usage names every command, the dashboard first, and the program-wide options.
    const QString usage =
        QStringLiteral("^用法：tolvane \\[命令\\] \\[选项\\]\n(.|\n)*"
                       "\n  tolvane +打开仪表盘(.|\n)*\n  tolvane scan (.|\n)*\n  tolvane status (.|\n)*\n  "
                       "tolvane windows (.|\n)*"
                       "\n  tolvane apps (.|\n)*\n  tolvane summon (.|\n)*\n  tolvane help \\[命令\\] (.|\n)*"
                       "--version(.|\n)*退出状态");
    // --help, -h and help must all print the same full usage.
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QString();
    QTest::newRow("help") << QStringList{"help"} << 0 << usage << QString();
    QTest::newRow("help scan") << QStringList{"help", "scan"} << 0
                               << QStringLiteral("^用法：tolvane scan \\[选项\\]\n\n扫描") << QString();
    QTest::newRow("help status")
        << QStringList{"help", "status"} << 0
        << QStringLiteral("^用法：tolvane status \\[选项\\]\n\n列出(.|\n)*退出状态：有项目待处理为 "
                          "1(.|\n)*--all(.|\n)*--fetch")
        << QString();
    QTest::newRow("summon --help") << QStringList{"summon", "--help"} << 0
                                   << QStringLiteral("^用法：tolvane summon \\[选项\\]\n\n唤起窗口调度台")
                                   << QString();
    QTest::newRow("windows -h") << QStringList{"windows", "-h"} << 0
                                << QStringLiteral("^用法：tolvane windows") << QString();
    // For example "tolvane 1.2\n" or "tolvane 1.2.3 (git abc)\n" matches; the trailing \n$ allows
    // nothing after the line.
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QStringLiteral("^tolvane \\d+\\.\\d+(\\.\\d+)?( \\(git [^)]+\\))?\n$")
                               << QString();
    QTest::newRow("help --man") << QStringList{"help", "--man"} << 0 << QStringLiteral("^\\.TH TOLVANE 1 ")
                                << QString();

    // Mistakes: the error and the usage on standard error, status 2, nothing started.
    const QString fullUsage = QStringLiteral("\n\n用法：tolvane \\[命令\\]");
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << QString()
                                    << QStringLiteral("^tolvane：未知选项 “--frobnicate”") + fullUsage;
    QTest::newRow("unknown short option")
        << QStringList{"-x"} << 2 << QString() << QStringLiteral("^tolvane：未知选项 “-x”") + fullUsage;
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << QString()
                                     << QStringLiteral("^tolvane：未知命令 “frobnicate”") + fullUsage;
    // Only the error line is checked here, not the usage after it.
    QTest::newRow("misspelt command")
        << QStringList{"sumon"} << 2 << QString() << QStringLiteral("^tolvane：未知命令 “sumon”");
    QTest::newRow("option of a command")
        << QStringList{"scan", "--all"} << 2 << QString()
        << QStringLiteral("^tolvane scan：未知选项 “--all”\n\n用法：tolvane scan");
    QTest::newRow("status: an option it does not take")
        << QStringList{"status", "--porcelain"} << 2 << QString()
        << QStringLiteral("^tolvane status：未知选项 “--porcelain”\n\n用法：tolvane status");
    QTest::newRow("option with a value") << QStringList{"summon", "--where=here"} << 2 << QString()
                                         << QStringLiteral("^tolvane summon：未知选项 “--where=here”");
    QTest::newRow("word after a command") << QStringList{"apps", "extra"} << 2 << QString()
                                          << QStringLiteral("^tolvane apps：多余的参数 “extra”");
    QTest::newRow("help for no command")
        << QStringList{"help", "frobnicate"} << 2 << QString()
        << QStringLiteral("^tolvane help：未知命令 “frobnicate”\n\n用法：tolvane \\[命令\\]");
    QTest::newRow("words after --version")
        << QStringList{"--version", "now"} << 2 << QString() << QStringLiteral("^tolvane：多余的参数 “now”");
    // Even an option Qt itself knows must be rejected as unknown.
    QTest::newRow("Qt's own option") << QStringList{"-platform", "offscreen"} << 2 << QString()
                                     << QStringLiteral("^tolvane：未知选项 “-platform”");
}

void CommandLineTest::answers() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    // Pairs each stream with its pattern; an empty pattern demands exactly empty text.
    for (const auto &[text, pattern] : {std::pair{result.out, out}, std::pair{result.err, err}}) {
        if (pattern.isEmpty())
            QCOMPARE(text, QString());
        else
            QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(text));
    }
    // Nothing queued and nothing arriving right now, with a zero timeout: no row may have reached
    // the listening instance.
    QVERIFY(!m_runningInstance.hasPendingConnections());
    QVERIFY(!m_runningInstance.waitForNewConnection(0));
}

// Every line of the manual is text or a request man(7) knows; a stray leading dot or quote in the
// help would turn a sentence into a request.
void CommandLineTest::manualPageIsWellFormed() {
    const Run result = run({"help", "--man"});
    QCOMPARE(result.exitCode, 0);
    const QStringList known{".TH", ".ad", ".nh", ".SH", ".TP", ".B",
                            ".BR", ".RI", ".br", ".IP", ".RS", ".RE"};
    for (const QString &line : result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Only lines starting with a dot or a quote are roff control lines; every other line is
        // plain text.
        if (!line.startsWith(QLatin1Char('.')) && !line.startsWith(QLatin1Char('\''))) continue;
        // The request name is the text before the first space, so ".SH NAME" is checked as ".SH".
        QVERIFY2(known.contains(line.section(QLatin1Char(' '), 0, 0)), qPrintable(line));
    }
    // EXIT STATUS is quoted because the section name has two words.
    for (const char *section : {"NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "OPTIONS", "\"EXIT STATUS\""})
        QVERIFY2(result.out.contains(QStringLiteral(".SH ") + QLatin1String(section) + QLatin1Char('\n')),
                 section);
    // Each command must have its own bold heading line.
    for (const char *command : {"scan", "status", "windows", "apps", "summon", "help"})
        QVERIFY2(
            result.out.contains(QStringLiteral(".B tolvane ") + QLatin1String(command) + QLatin1Char('\n')),
            command);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
