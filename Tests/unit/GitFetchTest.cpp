/*
 * Exercises GitFetch, GitFetchSchedule and GitProjectCatalog on repositories built in a fresh
 * GitFixture per test, with this process's HOME and XDG folders set into it and git's global and
 * system config turned off. One helper pushes a commit from a second clone so that a fetch leaves
 * the project behind. Another replaces the remote's upload-pack with a script that logs its pid
 * and sleeps. Results are checked from the fetch call itself, the status and scan commands of the
 * TOLVANE_BIN binary, the catalog's signals, and a wrapper script that records git's environment.
 * cleanup restores the time limit, the git executable and the minute length that tests change.
 */
#include "Services/GitFetch.h"
#include "GitFixture.h"
#include "Services/GitFetchSchedule.h"
#include "Services/GitProjectCatalog.h"
#include "Services/MotionGate.h"
#include "Services/ProjectAttention.h"
#include "Services/ProjectPlacement.h"
#include "Services/ProjectScanner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {
// Holds a reference to the caller's bool, so flipping that bool changes what isMetered() returns
// while the schedule owns this object. The bool must outlive it.
class FakeNetworkCost : public NetworkCost {
  public:
    explicit FakeNetworkCost(const bool &metered) : m_metered(metered) {}
    bool isMetered() const override { return m_metered; }

  private:
    const bool &m_metered;
};
} // namespace

// Fetching against local bare remotes: what comes in shows as behind, a remote that hangs is cut
// at its limit and shown as failed, and no prompt can ever be asked.
class GitFetchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GitFixture> m_fixture;

    QString home() const { return m_fixture->path(QStringLiteral("home")); }
    // The project path that both clone helpers create.
    QString project() const { return home() + QStringLiteral("/至关重要/p"); }

    // A clone under the roots, and a commit pushed to its upstream from a second clone.
    QString cloneWithNewsUpstream() {
        const QString p =
            m_fixture->makeClone(QStringLiteral("upstream.git"), QStringLiteral("home/至关重要/p"));
        const QString other = m_fixture->path(QStringLiteral("other"));
        // The second clone sits at the fixture root, outside home; the scan test expects exactly
        // one project.
        m_fixture->git(m_fixture->root(), {QStringLiteral("clone"), QStringLiteral("-q"),
                                           m_fixture->path(QStringLiteral("upstream.git")), other});
        m_fixture->commit(other, QStringLiteral("pushed elsewhere"), 1700005000);
        m_fixture->git(other, {QStringLiteral("push"), QStringLiteral("-q")});
        return p;
    }

    // The clone's upstream answers nothing, ever: its upload-pack only sleeps (its pid noted).
    QString cloneWithHangingUpstream() {
        const QString p =
            m_fixture->makeClone(QStringLiteral("upstream.git"), QStringLiteral("home/至关重要/p"));
        // The script appends its shell's pid to the pids file and then execs sleep, so the logged
        // pid is the sleeping process. With remote.origin.uploadpack set, git fetch runs this
        // script in place of upload-pack.
        const QString sleeper = m_fixture->writeScript(
            QStringLiteral("hang.sh"),
            QStringLiteral("echo $$ >> '%1'\nexec sleep 600\n").arg(m_fixture->path(QStringLiteral("pids"))));
        m_fixture->git(p, {QStringLiteral("config"), QStringLiteral("remote.origin.uploadpack"), sleeper});
        return p;
    }

    static GitProject scan(const QString &path) {
        return ProjectScanner::scanOneProject(path, {}, {}, ProjectPlacement::cityPool());
    }

    QProcess *command(const QStringList &arguments) {
        // Each process is parented to the test object, so Qt deletes it along with that object.
        // The git config variables set in initTestCase reach the process through
        // systemEnvironment().
        auto *process = new QProcess(this);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), home());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_fixture->path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_fixture->path(QStringLiteral("data")));
        process->setProcessEnvironment(environment);
        process->start(qEnvironmentVariable("TOLVANE_BIN"), arguments);
        return process;
    }

    void verifySleepersGone() const {
        QFile pids(m_fixture->path(QStringLiteral("pids")));
        QVERIFY(pids.open(QIODevice::ReadOnly));
        // Each pid is written as "pid\n", so one pid splits into ["pid", ""]. A size of at least 2
        // therefore means at least one pid was logged.
        const QList<QByteArray> started = pids.readAll().split('\n');
        QVERIFY(started.size() >= 2);
        for (const QByteArray &pid : started)
            if (!pid.isEmpty())
                QTRY_VERIFY(!QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)));
    }

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(!qEnvironmentVariableIsEmpty("TOLVANE_BIN"));
        // Identities and config of the fixture's own, for the commands as for the tests.
        qputenv("GIT_CONFIG_GLOBAL", "/dev/null");
        qputenv("GIT_CONFIG_NOSYSTEM", "1");
    }
    void init() {
        // Each test gets a new fixture; the previous one is destroyed when the pointer is
        // replaced.
        m_fixture = std::make_unique<GitFixture>();
        qputenv("HOME", home().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_fixture->path(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", m_fixture->path(QStringLiteral("data")).toUtf8());
    }
    void cleanup() {
        // Undoes the shortened limit of the hanging test, the wrapper script of neverAPrompt, and
        // the 20 ms minute of the schedule test; 60 * 1000 ms is a real minute.
        GitFetch::setTimeLimitForTesting(GitFetch::defaultTimeLimitMs);
        GitRunner::setExecutableForTesting(QStringLiteral("/usr/bin/git"));
        GitFetchSchedule::setMinuteForTesting(60 * 1000);
    }

    void aCommitPushedElsewhereShowsAsBehindAfterAFetch() {
        const QString p = cloneWithNewsUpstream();
        // Before any fetch, the remote-tracking branch has not moved, so the scan counts 0 behind.
        QCOMPARE(scan(p).behindCount, 0);
        // fetchProjects returns failure text keyed by project path, and an empty map means no
        // fetch failed.
        QVERIFY(GitFetch::fetchProjects({p}, GitRunner()).isEmpty());
        const GitProject fetched = scan(p);
        QCOMPARE(fetched.behindCount, 1);
        QCOMPARE(ProjectAttention::syncRing(fetched), SyncRing::behind);
        // A repository without any upstream has nothing to fetch, which is no failure.
        const QString local = m_fixture->makeRepository(QStringLiteral("home/至关重要/local"), 1);
        QVERIFY(GitFetch::fetchProjects({local}, GitRunner()).isEmpty());
    }

    void statusAndScanFetchFirstWhenAsked() {
        cloneWithNewsUpstream();
        QProcess *plain = command({QStringLiteral("status")});
        QVERIFY(plain->waitForFinished(60000));
        // Without --fetch, status does not see the pushed commit: no output and exit 0.
        QCOMPARE(plain->exitCode(), 0);
        QCOMPARE(plain->readAllStandardOutput(), QByteArray());

        QProcess *fetched = command({QStringLiteral("status"), QStringLiteral("--fetch")});
        QVERIFY(fetched->waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(fetched->readAllStandardOutput()),
                 QStringLiteral("至关重要/p\n    main：落后 1 个提交\n"));
        QCOMPARE(fetched->exitCode(), 1);

        // One more commit upstream: scan --fetch brings it in too.
        m_fixture->commit(m_fixture->path(QStringLiteral("other")), QStringLiteral("again"), 1700006000);
        m_fixture->git(m_fixture->path(QStringLiteral("other")),
                       {QStringLiteral("push"), QStringLiteral("-q")});
        QProcess *scanned = command({QStringLiteral("scan"), QStringLiteral("--fetch")});
        QVERIFY(scanned->waitForFinished(60000));
        QCOMPARE(scanned->exitCode(), 0);
        // scan prints one JSON object whose "projects" array must hold just this project, 2 behind
        // after the second push.
        const QJsonArray projects =
            QJsonDocument::fromJson(scanned->readAllStandardOutput()).object().value("projects").toArray();
        QCOMPARE(projects.size(), 1);
        QCOMPARE(projects.at(0).toObject().value("behindCount").toInt(), 2);
    }

    void aHangingRemoteIsCutAtItsLimitAndShownAsFailed() {
        const QString p = cloneWithHangingUpstream();
        // An 800 ms limit appears in the expected message as 0.8 seconds. The 5000 ms bound shows
        // the fetch was cut rather than left waiting on the 600-second sleep.
        GitFetch::setTimeLimitForTesting(800);
        QElapsedTimer clock;
        clock.start();
        const QHash<QString, QString> failures = GitFetch::fetchProjects({p}, GitRunner());
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(failures.value(p).contains(QStringLiteral("git fetch 超时（0.8 秒内未结束）")),
                 qPrintable(failures.value(p)));
        verifySleepersGone();

        // In the window: the project carries the failure (never "up to date") until the next fetch.
        GitProjectCatalog catalog;
        QSignalSpy reloaded(&catalog, &GitProjectCatalog::reloadFinished);
        // The catalog is reloaded and the test waits for reloadFinished, so projects() is filled
        // before fetchAll is called.
        catalog.reload(true);
        QVERIFY(reloaded.wait(30000));
        QSignalSpy fetched(&catalog, &GitProjectCatalog::fetchFinished);
        catalog.fetchAll();
        // isFetching is already true when fetchAll returns, so the fetch finishes later and is
        // announced by fetchFinished.
        QVERIFY(catalog.isFetching());
        QVERIFY(fetched.wait(10000));
        // The signal carries two arguments, both 1 for this single hanging project.
        QCOMPARE(fetched.first(), (QVariantList{1, 1}));
        QVERIFY(!catalog.isFetching());
        const GitProject shown = catalog.projects().first();
        // The failure stays on the project as fetchFailure, makes fetchFailed its first reason and
        // its point state elsewhere, and counts as pending.
        QVERIFY(shown.fetchFailure.value_or(QString()).contains(QStringLiteral("超时")));
        QVERIFY(ProjectAttention::needsAttention(shown));
        QCOMPARE(ProjectAttention::reasons(shown).first().kind, AttentionKind::fetchFailed);
        QCOMPARE(ProjectAttention::pointState(shown), PointState::elsewhere);
        QCOMPARE(catalog.pendingCount(), 1);
        // This second fetch logged another pid, and that sleeper must be gone as well.
        verifySleepersGone();
    }

    // The periodic fetch: off by default, stored when chosen, and run only while someone can see
    // the window and the connection is not metered.
    void periodicFetchOnlyWhenSeenAndNotMetered() {
        cloneWithNewsUpstream();
        // With a 20 ms minute, the 15-minute interval is 300 ms, so each 800 ms wait spans more
        // than two intervals.
        GitFetchSchedule::setMinuteForTesting(20);
        GitProjectCatalog catalog;
        QSignalSpy reloaded(&catalog, &GitProjectCatalog::reloadFinished);
        catalog.reload(true);
        QVERIFY(reloaded.wait(30000));
        MotionGate gate;
        bool metered = true;
        // metered starts true and is passed by reference, so the flips below reach the schedule
        // without any call.
        GitFetchSchedule schedule(catalog, gate, std::make_unique<FakeNetworkCost>(metered));
        // The interval is 0, meaning no periodic fetch, until one is set.
        QCOMPARE(schedule.intervalMinutes(), 0);
        QSignalSpy fetched(&catalog, &GitProjectCatalog::fetchFinished);
        schedule.setIntervalMinutes(15);
        // QTRY_COMPARE waits until the stored value reads 15.
        QTRY_COMPARE(GitFetchSchedule::storedIntervalMinutes(), 15);
        QVERIFY(!fetched.wait(800)); // metered: skipped
        gate.setWindowSeen(false);
        metered = false;
        QVERIFY(!fetched.wait(800)); // nobody sees the window: kept due
        // The fetch that came due while nobody saw the window must run right after it is seen
        // again, within the 10-second wait.
        gate.setWindowSeen(true);    // the one due runs at once
        QVERIFY(fetched.wait(10000));
        QTRY_COMPARE(catalog.projects().first().behindCount, 1);
        // An interval of 0 turns the periodic fetch off, so no fetchFinished may arrive within 800
        // ms.
        schedule.setIntervalMinutes(0);
        fetched.clear();
        QVERIFY(!fetched.wait(800));
    }

    // The fetch runs with every prompt shut off, in a session of its own (no terminal), and
    // leaves a user's own ssh command alone.
    void neverAPrompt_data() {
        QTest::addColumn<bool>("ownSshCommand");
        QTest::newRow("plain") << false;
        QTest::newRow("core.sshCommand set") << true;
    }
    void neverAPrompt() {
        QFETCH(bool, ownSshCommand);
        const QString p = cloneWithNewsUpstream();
        if (ownSshCommand)
            m_fixture->git(p, {QStringLiteral("config"), QStringLiteral("core.sshCommand"),
                               QStringLiteral("ssh -i /nonexistent/key")});
        // The wrapper writes three lines: the prompt-related variables, GIT_SSH_COMMAND or
        // "unset", and whether its shell leads its own session. Field 6 of /proc/$$/stat is the
        // session id, which equals the pid only for a session leader.
        const QString record = m_fixture->path(QStringLiteral("fetch-env"));
        // The wrapper records only calls containing " fetch " and execs the real git with the same
        // arguments for every call.
        GitRunner::setExecutableForTesting(m_fixture->writeScript(
            QStringLiteral("git-wrapper"),
            QStringLiteral(
                "case \" $* \" in *\" fetch \"*)\n"
                "  { echo \"prompt=$GIT_TERMINAL_PROMPT askpass=$GIT_ASKPASS ssh_askpass=$SSH_ASKPASS "
                "require=$SSH_ASKPASS_REQUIRE editor=$GIT_EDITOR pager=$GIT_PAGER\"\n"
                "    echo \"ssh=${GIT_SSH_COMMAND-unset}\"\n"
                "    echo \"leader=$(( $(cut -d' ' -f6 /proc/$$/stat) == $$ ))\"; } > '%1' ;;\n"
                "esac\nexec /usr/bin/git \"$@\"\n")
                .arg(record)));
        QVERIFY(GitFetch::fetchProjects({p}, GitRunner()).isEmpty());
        QFile recorded(record);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(recorded.readAll()).split(QLatin1Char('\n'));
        // Terminal prompts are off, both askpass programs are /bin/false with
        // SSH_ASKPASS_REQUIRE=force, the editor is false, and the pager is cat.
        QCOMPARE(lines.value(0),
                 QStringLiteral("prompt=0 askpass=/bin/false ssh_askpass=/bin/false require=force "
                                "editor=false pager=cat"));
        // When core.sshCommand is set, GIT_SSH_COMMAND must stay unset so the repository's own
        // command applies; otherwise ssh runs in batch mode. The remote is a local path, so the
        // bogus key never comes into play.
        QCOMPARE(lines.value(1),
                 ownSshCommand ? QStringLiteral("ssh=unset") : QStringLiteral("ssh=ssh -o BatchMode=yes"));
        QCOMPARE(lines.value(2), QStringLiteral("leader=1"));
        // The fetch through the wrapper still brought the upstream commit in.
        QCOMPARE(scan(p).behindCount, 1);
    }
};

// Runs the tests on a QCoreApplication, with no display needed.
QTEST_GUILESS_MAIN(GitFetchTest)
#include "GitFetchTest.moc"
