/*
 * Tests the project scanner and discovery against repositories that GitFixture builds with git.
 * Each slot makes its own fixture, sets up a working-copy state, scans it through the scan helper
 * and compares the resulting GitProject fields. Some slots swap the git executable or the time
 * limit through GitRunner's testing hooks. QtTest runs cleanup after every test function, which
 * puts both hooks back so a fake or wrapped git never carries into the next test.
 */
#include "GitFixture.h"
#include "Services/ProjectDiscovery.h"
#include "Services/ProjectScanner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

// Git facts, working-copy search and discovery against repositories made by the real git.
class GitRepositoriesTest : public QObject {
    Q_OBJECT

    static GitProject scan(const QString &path) {
        // Every slot scans with the same two empty arguments and the city placement pool, so
        // results differ only by the folder on disk.
        return ProjectScanner::scanOneProject(path, {}, {}, ProjectPlacement::cityPool());
    }

  private Q_SLOTS:
    // Restores the real executable and the default time limit that the missing-git,
    // hostile-repository and optional-lock slots replace.
    void cleanup() {
        GitRunner::setExecutableForTesting(QStringLiteral("/usr/bin/git"));
        GitRunner::setTimeLimitForTesting(GitRunner::defaultTimeLimitMs);
    }

    // Each row names a setup and the branch summary, dirtiness, ahead/behind counts and number of
    // recent commits the scan must report for it.
    void workingCopyStates_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<qint64>("ahead");
        QTest::addColumn<qint64>("behind");
        QTest::addColumn<int>("commits");
        QTest::newRow("clean") << "clean"
                               << "main" << false << 0LL << 0LL << 2;
        QTest::newRow("dirty") << "dirty"
                               << "main" << true << 0LL << 0LL << 2;
        QTest::newRow("untracked only") << "untracked"
                                        << "main" << true << 0LL << 0LL << 2;
        // The clone's upstream holds two commits, so two local commits give ahead 2 with four
        // commits in the log, and dropping one in the behind row leaves one commit and behind 1.
        QTest::newRow("ahead") << "ahead"
                               << "main" << false << 2LL << 0LL << 4;
        QTest::newRow("behind") << "behind"
                                << "main" << false << 0LL << 1LL << 1;
        // An unborn branch yields this summary text instead of a bare branch name.
        QTest::newRow("no commits") << "empty"
                                    << "No commits yet on main" << false << 0LL << 0LL << 0;
        QTest::newRow("detached") << "detached"
                                  << "HEAD (no branch)" << false << 0LL << 0LL << 1;
    }
    void workingCopyStates() {
        QFETCH(QString, state);
        QFETCH(QString, branch);
        QFETCH(bool, dirty);
        QFETCH(qint64, ahead);
        QFETCH(qint64, behind);
        QFETCH(int, commits);

        GitFixture fixture;
        QString repo;
        // The empty state has no commits, the ahead and behind states need a clone with an
        // upstream, and every other state starts from a two-commit repository.
        if (state == QLatin1String("empty")) {
            repo = fixture.makeRepository(QStringLiteral("p"), 0);
        } else if (state == QLatin1String("ahead") || state == QLatin1String("behind")) {
            repo = fixture.makeClone(QStringLiteral("upstream.git"), QStringLiteral("p"));
            if (state == QLatin1String("ahead")) {
                fixture.commit(repo, QStringLiteral("local 1"), 1700001000);
                fixture.commit(repo, QStringLiteral("local 2"), 1700002000);
            } else {
                fixture.git(repo, {QStringLiteral("reset"), QStringLiteral("-q"), QStringLiteral("--hard"),
                                   QStringLiteral("HEAD~1")});
            }
        } else {
            repo = fixture.makeRepository(QStringLiteral("p"), 2);
            // Committing a file and then soft-resetting past that commit leaves it staged only, so
            // the repository is dirty while the log is back to two commits.
            if (state == QLatin1String("dirty")) {
                fixture.writeFile(QStringLiteral("p/tracked.txt"));
                fixture.git(repo, {QStringLiteral("add"), QStringLiteral("tracked.txt")});
                fixture.commit(repo, QStringLiteral("add file"), 1700000500);
                fixture.git(repo, {QStringLiteral("reset"), QStringLiteral("-q"), QStringLiteral("--soft"),
                                   QStringLiteral("HEAD~1")});
            } else if (state == QLatin1String("untracked")) {
                // An untracked file alone must still make the project dirty.
                fixture.writeFile(QStringLiteral("p/new.txt"));
            } else if (state == QLatin1String("detached")) {
                // Checking out HEAD~1 detaches HEAD at the first commit, so the log holds one
                // commit.
                fixture.git(repo,
                            {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("HEAD~1")});
            }
        }

        const GitProject project = scan(repo);
        // The scanned folder is itself the repository, so the root is the same path.
        QCOMPARE(project.gitRootPath.value_or(QString()), repo);
        QVERIFY(!project.isGitStateUnknown());
        QCOMPARE(project.branch, branch);
        QCOMPARE(project.isDirty, dirty);
        QCOMPARE(project.aheadCount, ahead);
        QCOMPARE(project.behindCount, behind);
        QCOMPARE(project.recentCommits.size(), commits);
        // lastCommit is present exactly when the log has entries and is then its first, newest
        // entry.
        QCOMPARE(project.lastCommit.has_value(), commits > 0);
        if (commits > 0) {
            QCOMPARE(*project.lastCommit, project.recentCommits.first());
            QCOMPARE(project.lastCommit->author, QStringLiteral("Test Author"));
            QCOMPARE(project.lastCommit->projectPath, repo);
        }
        // Only the cloned repositories have a remote configured.
        const bool hasUpstream = state == QLatin1String("ahead") || state == QLatin1String("behind");
        QCOMPARE(project.remoteURL.has_value(), hasUpstream);
    }

    // Seven commits exist but only five are kept; with the fixture's dates, the newest, commit 7,
    // carries 1700000600.
    void logKeepsFiveNewestFirst() {
        GitFixture fixture;
        const QString repo = fixture.makeRepository(QStringLiteral("p"), 7);
        const GitProject project = scan(repo);
        QCOMPARE(project.recentCommits.size(), 5);
        QCOMPARE(project.recentCommits.first().subject, QStringLiteral("commit 7"));
        QCOMPARE(project.recentCommits.first().date.toSecsSinceEpoch(), 1700000600);
    }

    // A folder with no repository gets no root, the dash placeholder as branch, no commits and no
    // remote.
    void folderWithoutGit() {
        GitFixture fixture;
        QDir().mkpath(fixture.path(QStringLiteral("plain/src")));
        const GitProject project = scan(fixture.path(QStringLiteral("plain")));
        QVERIFY(!project.gitRootPath);
        QCOMPARE(project.branch, QStringLiteral("—"));
        QVERIFY(project.recentCommits.isEmpty());
        QVERIFY(!project.remoteURL);
    }

    void nestedWorkingCopies() {
        GitFixture fixture;
        // Newest wins; on equal times the later candidate in listing order wins.
        fixture.makeRepository(QStringLiteral("p/a/x"), 1, 1700000000);
        // Commit times 1700000000 for x, 1800000000 for y and 1600000000 for b make p/a/y the
        // newest, so it wins.
        fixture.makeRepository(QStringLiteral("p/a/y"), 1, 1800000000);
        fixture.makeRepository(QStringLiteral("p/b"), 1, 1600000000);
        QCOMPARE(scan(fixture.path(QStringLiteral("p"))).gitRootPath.value_or(QString()),
                 fixture.path(QStringLiteral("p/a/y")));

        // A single repository two levels down is still found; its label is the path relative to q,
        // and its commits are tagged with the scanned folder q, not the repository path.
        fixture.makeRepository(QStringLiteral("q/only/one"), 1);
        const GitProject project = scan(fixture.path(QStringLiteral("q")));
        QCOMPARE(project.gitRootPath.value_or(QString()), fixture.path(QStringLiteral("q/only/one")));
        QCOMPARE(project.nestedRepoLabel().value_or(QString()), QStringLiteral("only/one"));
        QCOMPARE(project.recentCommits.first().projectPath, fixture.path(QStringLiteral("q")));
    }

    // Both candidates carry the same commit time, so only their order in the search decides.
    void nestedTieGoesToLaterCandidate() {
        GitFixture fixture;
        fixture.makeRepository(QStringLiteral("p/a/y"), 1, 1700000000);
        fixture.makeRepository(QStringLiteral("p/b"), 1, 1700000000);
        const auto root = scan(fixture.path(QStringLiteral("p"))).gitRootPath;
        QVERIFY(root);
        // Whichever of the two the folder listing gives last wins the tie.
        const QStringList listing = QDir(fixture.path(QStringLiteral("p")))
                                        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
        // The expectation assumes the search meets p's children in QDir's unsorted order.
        const QString expected = listing.last() == QLatin1String("b") ? fixture.path(QStringLiteral("p/b"))
                                                                      : fixture.path(QStringLiteral("p/a/y"));
        QCOMPARE(*root, expected);
    }

    // p's own repository is older than p/sub yet still wins, so the newest-commit rule applies
    // only when the scanned folder has no repository of its own.
    void ownGitBeatsNested() {
        GitFixture fixture;
        fixture.makeRepository(QStringLiteral("p"), 1, 1600000000);
        fixture.makeRepository(QStringLiteral("p/sub"), 1, 1800000000);
        QCOMPARE(scan(fixture.path(QStringLiteral("p"))).gitRootPath.value_or(QString()),
                 fixture.path(QStringLiteral("p")));
    }

    // Each row places a repository where the nested search must not find it: three levels deep,
    // under node_modules, build or tmp, directly at build, or inside a hidden folder.
    void nestedSearchSkipsAndDepth_data() {
        QTest::addColumn<QString>("nested");
        QTest::newRow("three levels") << "a/b/c";
        QTest::newRow("node_modules") << "node_modules/lib";
        QTest::newRow("build child") << "build";
        QTest::newRow("inside build") << "build/out";
        QTest::newRow("hidden") << ".cache/repo";
        QTest::newRow("tmp") << "tmp/x";
    }
    // Both the root search and the full scan must miss the repository.
    void nestedSearchSkipsAndDepth() {
        QFETCH(QString, nested);
        GitFixture fixture;
        fixture.makeRepository(QStringLiteral("p/") + nested, 1);
        QVERIFY(ProjectDiscovery::findGitRoots(fixture.path(QStringLiteral("p"))).isEmpty());
        QVERIFY(!scan(fixture.path(QStringLiteral("p"))).gitRootPath);
    }

    // With a git that cannot start, the root is still found on disk while every git-derived field
    // stays empty.
    void missingGitStillListsProjects() {
        GitFixture fixture;
        const QString repo = fixture.makeRepository(QStringLiteral("p"), 2);
        GitRunner::setExecutableForTesting(fixture.path(QStringLiteral("no-such-git")));
        const GitProject project = scan(repo);
        QCOMPARE(project.gitRootPath.value_or(QString()), repo);
        QCOMPARE(project.branch, QString());
        QVERIFY(!project.remoteURL);
        QVERIFY(project.recentCommits.isEmpty());
        QVERIFY(!project.isDirty);
        // The branch is an empty string rather than the dash placeholder, and the failure carries
        // the launch message.
        QCOMPARE(project.gitFailure.value_or(QString()), QStringLiteral("无法启动 git"));
    }

    // A repository's own config and odd contents can neither run a program nor pass for clean.
    void hostileRepositoriesNeverRunAnythingNorLookClean_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<QString>("failure"); // empty: git answered; else part of the reason
        QTest::newRow("fsmonitor hook") << "fsmonitor" << false << "";
        QTest::newRow("signature program of log.showSignature") << "signature" << false << "";
        QTest::newRow("non-UTF-8 untracked name, quotePath off") << "latin1-name" << true << "";
        QTest::newRow("dubious ownership, exit 128")
            << "dubious" << false << "退出码 128：fatal: detected dubious";
        QTest::newRow("git that never exits") << "hang" << false << "超时";
    }
    void hostileRepositoriesNeverRunAnythingNorLookClean() {
        QFETCH(QString, setup);
        QFETCH(bool, dirty);
        QFETCH(QString, failure);
        GitFixture fixture;
        const QString repo = fixture.makeRepository(QStringLiteral("p"), 1);
        // The hook script only touches this marker, so its existence after the scan proves a
        // configured program ran.
        const QString marker = fixture.path(QStringLiteral("hook-ran"));
        const QString hook =
            fixture.writeScript(QStringLiteral("hook.sh"), QStringLiteral("touch '%1'\n").arg(marker));
        const QString pids = fixture.path(QStringLiteral("pids"));
        auto config = [&](const QString &key, const QString &value) {
            fixture.git(repo, {QStringLiteral("config"), key, value});
        };
        if (setup == QLatin1String("fsmonitor")) {
            config(QStringLiteral("core.fsmonitor"), hook);
        } else if (setup == QLatin1String("signature")) {
            // A signed commit makes `log` call the signature program when log.showSignature is on.
            const QString head = fixture.git(
                repo, {QStringLiteral("cat-file"), QStringLiteral("commit"), QStringLiteral("HEAD")});
            // With one commit, HEAD is a root commit whose first three lines are tree, author and
            // committer; a gpgsig header is added after them.
            fixture.writeFile(QStringLiteral("signed"), head.section(QLatin1Char('\n'), 0, 2).toUtf8() +
                                                            "\ngpgsig -----BEGIN PGP SIGNATURE-----\n \n x\n "
                                                            "-----END PGP SIGNATURE-----\n\nsigned\n");
            // The hand-made commit is written into the object store and main is pointed at it, so
            // the branch and the one-commit log stay unchanged.
            const QString signedCommit = fixture.git(
                repo, {QStringLiteral("hash-object"), QStringLiteral("-t"), QStringLiteral("commit"),
                       QStringLiteral("-w"), fixture.path(QStringLiteral("signed"))});
            fixture.git(repo,
                        {QStringLiteral("update-ref"), QStringLiteral("refs/heads/main"), signedCommit});
            config(QStringLiteral("log.showSignature"), QStringLiteral("true"));
            config(QStringLiteral("gpg.program"), hook);
        } else if (setup == QLatin1String("latin1-name")) {
            config(QStringLiteral("core.quotePath"), QStringLiteral("false"));
            // The lone high byte makes the name invalid UTF-8, so the file is created through the
            // raw POSIX call on bytes instead of through a QString path.
            const QByteArray name = QFile::encodeName(repo) + "/caf\xe9.txt";
            const int fd = ::open(name.constData(), O_CREAT | O_WRONLY, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
        } else if (setup == QLatin1String("dubious")) {
            // This fake git ignores its work, prints the dubious-ownership message and exits with
            // 128.
            GitRunner::setExecutableForTesting(fixture.writeScript(
                QStringLiteral("fake-git"),
                QStringLiteral(
                    "echo \"fatal: detected dubious ownership in repository at '$2'\" >&2\nexit 128\n")));
        } else if (setup == QLatin1String("hang")) {
            // The sleeper is git's child, as a hook would be: the kill must reach it too.
            GitRunner::setExecutableForTesting(
                fixture.writeScript(QStringLiteral("fake-git"),
                                    QStringLiteral("sleep 600 &\necho $! >> '%1'\nwait\n").arg(pids)));
            // A 300 ms limit lets the hanging git time out quickly.
            GitRunner::setTimeLimitForTesting(300);
        }

        QElapsedTimer clock;
        clock.start();
        const GitProject project = scan(repo);
        // No row may run the hook, whether through fsmonitor, the signature program or otherwise.
        QVERIFY(!QFile::exists(marker));
        QCOMPARE(project.isDirty, dirty);
        QCOMPARE(project.isGitStateUnknown(), !failure.isEmpty());
        if (failure.isEmpty()) {
            QCOMPARE(project.branch, QStringLiteral("main"));
            QCOMPARE(project.recentCommits.size(), 1);
            return;
        }
        // On a mismatch the actual failure text is printed.
        QVERIFY2(project.gitFailure->contains(failure), qPrintable(*project.gitFailure));
        if (setup != QLatin1String("hang")) return;
        // One time-out ends the project: the other calls are not tried after it.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QFile started(pids);
        QVERIFY(started.open(QIODevice::ReadOnly));
        const QList<QByteArray> sleepers = started.readAll().split('\n');
        // Each call appends one pid line, so a second call would add a third element after the
        // split.
        QCOMPARE(sleepers.size(), 2); // one call, then the trailing line feed
        // The sleeper's /proc entry is polled until it disappears, showing the kill reached git's
        // child as well.
        QTRY_VERIFY(!QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(sleepers.first())));
    }

    // Reading only the first lines must stop the reader early, yet the scan must still see the
    // repository as dirty.
    void statusReadsOnlyTheHeaderAndOneMoreLine() {
        GitFixture fixture;
        const QString repo = fixture.makeRepository(QStringLiteral("p"), 1);
        // About 620 kB of status entries; git blocks on the full pipe once the reader has stopped.
        const QString longName = QString(140, QLatin1Char('n'));
        // 4000 untracked files with 140-character names give status lines of about 155 bytes each,
        // roughly 620 kB in all.
        for (int i = 0; i < 4000; ++i)
            fixture.writeFile(QStringLiteral("p/%1-%2.txt").arg(longName).arg(i));
        const GitResult status = GitRunner().runFirstLines(
            repo, {QStringLiteral("status"), QStringLiteral("--porcelain=v1"), QStringLiteral("-b")}, 1);
        QVERIFY(status.ok());
        QVERIFY(status.output.startsWith(QStringLiteral("## main\n?? ")));
        // Output may run past one line by what a read brings in, but stays far below the full
        // listing.
        QVERIFY2(status.output.size() < 200000, qPrintable(QString::number(status.output.size())));
        QVERIFY(scan(repo).isDirty);
    }

    // The wrapper logs GIT_OPTIONAL_LOCKS for each call and then runs the real git with the same
    // arguments.
    void gitNeverTakesOptionalLocks() {
        GitFixture fixture;
        const QString repo = fixture.makeRepository(QStringLiteral("p"), 1);
        const QString record = fixture.path(QStringLiteral("env.txt"));
        fixture.writeFile(
            QStringLiteral("git-wrapper"),
            QStringLiteral("#!/bin/sh\necho \"$GIT_OPTIONAL_LOCKS\" >> '%1'\nexec /usr/bin/git \"$@\"\n")
                .arg(record)
                .toUtf8());
        // The wrapper is written as a plain file, so it needs the owner execute bit before it can
        // run.
        QFile::setPermissions(fixture.path(QStringLiteral("git-wrapper")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GitRunner::setExecutableForTesting(fixture.path(QStringLiteral("git-wrapper")));
        const GitProject project = scan(repo);
        QCOMPARE(project.branch, QStringLiteral("main"));
        QFile recorded(record);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        // remote, status, branches, log
        QCOMPARE(QString::fromUtf8(recorded.readAll()), QStringLiteral("0\n0\n0\n0\n"));
    }

    // Discovery lists the subfolders of each root and drops vendor, node_modules, hidden folders
    // and dist, while build is kept.
    void discoveryListsFoldersOfTheRoots() {
        GitFixture fixture;
        for (const char *dir : {"r1/zeta", "r1/build", "r1/vendor", "r1/node_modules", "r1/.cache",
                                "r2/Alpha", "r2/至关重要项目", "r2/with \"quotes\" & <b>", "r2/dist"})
            QDir().mkpath(fixture.path(QString::fromUtf8(dir)));
        fixture.writeFile(QStringLiteral("r1/file.txt"));
        // The missing root is skipped and the repeated r1 adds nothing a second time.
        const QStringList paths = ProjectDiscovery::discoverRepos(
            {fixture.path(QStringLiteral("r1")), fixture.path(QStringLiteral("missing")),
             fixture.path(QStringLiteral("r2")), fixture.path(QStringLiteral("r1"))});
        // Names with quotes, markup characters and non-ASCII text come back unchanged, each root's
        // folders in the order shown.
        QStringList expected{fixture.path(QStringLiteral("r1/build")),
                             fixture.path(QStringLiteral("r1/zeta")),
                             fixture.path(QStringLiteral("r2/Alpha")),
                             fixture.path(QStringLiteral("r2/with \"quotes\" & <b>")),
                             fixture.path(QStringLiteral("r2/至关重要项目"))};
        QCOMPARE(paths, expected);
    }

    // Of twelve folders, those with i divisible by 3 (p00, p03, p06, p09) have no repository; the
    // rest get one commit at 1700000000 + i*1000, so p11 is the newest.
    void concurrentScanSortsByNewestCommitStably() {
        GitFixture fixture;
        QStringList paths;
        for (int i = 0; i < 12; ++i) {
            // Zero-padded two-digit names keep folder names and their expected order aligned.
            const QString name = QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0'));
            if (i % 3 == 0)
                QDir().mkpath(fixture.path(name));
            else
                fixture.makeRepository(name, 1, 1700000000 + i * 1000);
            paths << fixture.path(name);
        }
        // The last argument, 8, is the level of concurrency for the scan.
        const auto projects =
            ProjectScanner::scanProjectsConcurrently(paths, {}, {}, ProjectPlacement::cityPool(), 8);
        QCOMPARE(projects.size(), 12);
        QCOMPARE(projects.first().name, QStringLiteral("p11"));
        for (int i = 1; i < projects.size(); ++i) {
            const auto &before = projects.at(i - 1);
            const auto &after = projects.at(i);
            // Each later project either has no commit or follows one at least as new, so folders
            // without commits all sit at the end.
            QVERIFY(!after.lastCommit ||
                    (before.lastCommit && before.lastCommit->date >= after.lastCommit->date));
        }
        // Exactly the four plain folders lack a last commit.
        QCOMPARE(std::count_if(projects.begin(), projects.end(),
                               [](const GitProject &p) { return !p.lastCommit; }),
                 4);
    }
};

// Builds a main with a non-GUI application for this test class; the moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(GitRepositoriesTest)
#include "GitRepositoriesTest.moc"
