#include "Platform/ProcessApplicationsServer.h"
#include "XdgSandbox.h"

#include <QFile>
#include <QProcess>
#include <QTest>

// GNOME on Wayland: running applications from this user's processes matched to desktop entries'
// Exec, with real processes of a program no other process on the machine runs.
class ProcessApplicationsServerTest : public QObject {
    Q_OBJECT

    static bool lists(ProcessApplicationsServer &server, qint64 pid) {
        const QList<RunningWindowOwner> owners = server.runningWindowOwners();
        return std::any_of(owners.begin(), owners.end(),
                           [pid](const RunningWindowOwner &o) { return o.pid == pid; });
    }

  private Q_SLOTS:
    void oldestProcessOfAnEntryIsListed() {
        XdgSandbox sandbox;
        // A program of its own name, so no other process counts.
        const QString program = sandbox.root() + QStringLiteral("/tolvane-gnome-probe");
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), program));
        sandbox.writeDesktopEntry(
            sandbox.dataHome(), QStringLiteral("probe.desktop"),
            XdgSandbox::applicationEntry(QStringLiteral("Probe"), program + QStringLiteral(" 30")));
        ProcessApplicationsServer server;
        QVERIFY(!server.canListWindows());
        QVERIFY(!server.onScreenWindows());

        QProcess first, second;
        first.start(program, {QStringLiteral("30")});
        QVERIFY(first.waitForStarted());
        second.start(program, {QStringLiteral("30")});
        QVERIFY(second.waitForStarted());
        // One owner per application: the older process; nothing to activate.
        QTRY_VERIFY(lists(server, first.processId()));
        QVERIFY(!lists(server, second.processId()));
        QVERIFY(!server.activateWindow(quint32(first.processId())));

        first.kill();
        first.waitForFinished();
        QTRY_VERIFY(lists(server, second.processId()));
        second.kill();
        second.waitForFinished();
        QTRY_VERIFY(!lists(server, second.processId()));
    }
};

QTEST_GUILESS_MAIN(ProcessApplicationsServerTest)
#include "ProcessApplicationsServerTest.moc"
