/*
 * setUp turns a state name into the git commands that produce that state at one project path in a
 * fresh GitFixture. everyState_data pairs each name with the expected reason kinds, point state
 * and command output. Each state is checked through ProjectScanner::scanOneProject and a JSON
 * round trip of the GitProject it returns, then through ProjectAttention. Finally the binary named
 * by TOLVANE_BIN is run with "status" in an environment confined to the fixture. Two more tests
 * cover silenced reasons together with --all, and folders given with --root for a single run.
 */
#include "GitFixture.h"
#include "Services/AttentionWords.h"
#include "Services/ProjectAttention.h"
#include "Services/ProjectPlacement.h"
#include "Services/ProjectScanner.h"

#include <QDir>
#include <QProcess>
#include <QTest>

// Every unfinished state of a repository, made by the real git in a temp home, checked three
// times: in the record the scan writes, in the attention rule, and in `tolvane status`'s output
// and exit status.
class GitAttentionTest : public QObject {
    Q_OBJECT

    struct Status {
        // Stays -1 when the process does not finish within the wait or does not exit normally.
        int exitCode = -1;
        // The command's standard output, decoded as UTF-8.
        QString out;
    };

    // The home folder inside the fixture, used as HOME for every status run.
    static QString home(const GitFixture &fixture) { return fixture.path(QStringLiteral("home")); }
    // Every state builds its project at this one path, so each expected output line for it starts
    // with "至关重要/p".
    static QString projectOf(const GitFixture &fixture) {
        return home(fixture) + QStringLiteral("/至关重要/p");
    }

    static void commitFile(const GitFixture &fixture, const QString &dir, const QString &file,
                           const QByteArray &content, qint64 time) {
        // writeFile takes a path relative to the fixture root, so dir and file are joined and made
        // relative first. The commit message is the trimmed content, and the given timestamp goes
        // to the fixture's commit.
        fixture.writeFile(QDir(fixture.root()).relativeFilePath(dir + QLatin1Char('/') + file), content);
        fixture.git(dir, {QStringLiteral("add"), file});
        fixture.commit(dir, QString::fromUtf8(content.trimmed()), time);
    }

    // Three commits that leave f.txt in conflict between `main` and `other` (a merge, rebase or
    // cherry-pick of one onto the other stops there).
    static QString conflictingBranches(GitFixture &fixture) {
        const QString repo = projectOf(fixture);
        QDir().mkpath(repo);
        fixture.git(repo, {QStringLiteral("init"), QStringLiteral("-q")});
        // The commit times rise by 100 seconds (1700000000, 1700000100, 1700000200), which makes
        // main's commit the newest of the three.
        commitFile(fixture, repo, QStringLiteral("f.txt"), "base\n", 1700000000);
        fixture.git(repo, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"),
                           QStringLiteral("other")});
        commitFile(fixture, repo, QStringLiteral("f.txt"), "other\n", 1700000100);
        fixture.git(repo, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("main")});
        commitFile(fixture, repo, QStringLiteral("f.txt"), "main\n", 1700000200);
        return repo;
    }

    // Returns the project path, which for "clean" is what makeClone returns. A name matched by no
    // branch creates nothing and only returns the path.
    static QString setUp(GitFixture &fixture, const QString &state) {
        const QString p = projectOf(fixture);
        // Project path relative to the fixture root, the form taken by writeFile, makeClone and
        // makeRepository.
        const QString relative = QDir(fixture.root()).relativeFilePath(p);
        auto git = [&](const QString &dir, const QStringList &args) { return fixture.git(dir, args); };
        auto clone = [&] { return fixture.makeClone(QStringLiteral("upstream.git"), relative); };
        if (state == QLatin1String("clean")) return clone();
        if (state == QLatin1String("staged and unstaged")) {
            clone();
            commitFile(fixture, p, QStringLiteral("t.txt"), "tracked\n", 1700001000);
            // The new commit is pushed first, so the only local changes left are the edit to t.txt
            // and the staged s.txt: exactly 1 staged and 1 unstaged.
            git(p, {QStringLiteral("push"), QStringLiteral("-q")});
            fixture.writeFile(relative + QStringLiteral("/t.txt"), "edited\n");
            fixture.writeFile(relative + QStringLiteral("/s.txt"), "staged\n");
            git(p, {QStringLiteral("add"), QStringLiteral("s.txt")});
        } else if (state == QLatin1String("untracked")) {
            clone();
            fixture.writeFile(relative + QStringLiteral("/u.txt"));
        } else if (state == QLatin1String("unpushed on another branch")) {
            clone();
            git(p, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"),
                    QStringLiteral("feature/x")});
            // feature/x gets its upstream before x1 and x2 are committed, so it ends 2 commits
            // ahead. Switching back to main leaves that branch unchecked-out.
            git(p, {QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("-u"),
                    QStringLiteral("origin"), QStringLiteral("feature/x")});
            fixture.commit(p, QStringLiteral("x1"), 1700001000);
            fixture.commit(p, QStringLiteral("x2"), 1700001100);
            git(p, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("main")});
        } else if (state == QLatin1String("no upstream")) {
            clone();
            git(p, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"),
                    QStringLiteral("solo")});
            // solo is never pushed, so it has no upstream and holds 1 commit that is on no remote.
            fixture.commit(p, QStringLiteral("solo"), 1700001000);
            git(p, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("main")});
        } else if (state == QLatin1String("upstream gone")) {
            clone();
            git(p, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"),
                    QStringLiteral("gone")});
            fixture.commit(p, QStringLiteral("gone"), 1700001000);
            git(p, {QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("-u"),
                    QStringLiteral("origin"), QStringLiteral("gone")});
            git(p, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("main")});
            // The push of ":gone" deletes the remote branch, while the local branch still names it
            // as its upstream and keeps the 1 commit made on it.
            git(p, {QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("origin"),
                    QStringLiteral(":gone")});
        } else if (state == QLatin1String("no remote")) {
            // A repository with two commits and no remote at all.
            fixture.makeRepository(relative, 2);
        } else if (state == QLatin1String("stash only")) {
            clone();
            commitFile(fixture, p, QStringLiteral("t.txt"), "tracked\n", 1700001000);
            git(p, {QStringLiteral("push"), QStringLiteral("-q")});
            fixture.writeFile(relative + QStringLiteral("/t.txt"), "edited\n");
            // The stash takes the edit away, leaving the working tree clean with one stash entry;
            // the record check expects isDirty to be false.
            git(p, {QStringLiteral("stash"), QStringLiteral("-q")});
        } else if (state == QLatin1String("merge")) {
            conflictingBranches(fixture);
            // Both branches changed f.txt from "base", so merging other into main stops on a
            // conflict. The git call's result is not checked.
            git(p, {QStringLiteral("merge"), QStringLiteral("-q"), QStringLiteral("other")});
        } else if (state == QLatin1String("detached rebase")) {
            conflictingBranches(fixture);
            git(p, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("other")});
            // Rebasing other onto main stops on the same conflict with HEAD detached. The record
            // check expects "HEAD (no branch)" as the branch and "other" as the operation branch.
            git(p, {QStringLiteral("rebase"), QStringLiteral("-q"), QStringLiteral("main")});
        } else if (state == QLatin1String("cherry-pick")) {
            conflictingBranches(fixture);
            git(p, {QStringLiteral("cherry-pick"), QStringLiteral("other")});
        } else if (state == QLatin1String("revert")) {
            conflictingBranches(fixture);
            commitFile(fixture, p, QStringLiteral("f.txt"), "later\n", 1700000300);
            // HEAD~1 is main's "main" commit. Reverting it would restore "base" over lines that
            // "later" has since changed, so the revert stops on a conflict.
            git(p, {QStringLiteral("revert"), QStringLiteral("--no-edit"), QStringLiteral("HEAD~1")});
        } else if (state == QLatin1String("bisect")) {
            fixture.makeRepository(relative, 3);
            git(p, {QStringLiteral("bisect"), QStringLiteral("start")});
            // bisect start followed by bad marks HEAD bad with no good commit yet, which leaves a
            // bisect in progress.
            git(p, {QStringLiteral("bisect"), QStringLiteral("bad")});
        } else if (state == QLatin1String("behind")) {
            clone();
            const QString other = fixture.path(QStringLiteral("other"));
            // A second clone outside home pushes one commit upstream. Fetching in the project only
            // moves its remote-tracking branch, so main ends 1 commit behind.
            git(fixture.root(), {QStringLiteral("clone"), QStringLiteral("-q"),
                                 fixture.path(QStringLiteral("upstream.git")), other});
            fixture.commit(other, QStringLiteral("from elsewhere"), 1700002000);
            git(other, {QStringLiteral("push"), QStringLiteral("-q")});
            git(p, {QStringLiteral("fetch"), QStringLiteral("-q")});
        } else if (state == QLatin1String("linked worktree")) {
            // The project is a linked worktree, on a new branch wt, of a repository made elsewhere
            // in the fixture. Its parent folder is created first.
            const QString main = fixture.makeRepository(QStringLiteral("main-repo"), 1);
            QDir().mkpath(QFileInfo(p).absolutePath());
            git(main, {QStringLiteral("worktree"), QStringLiteral("add"), QStringLiteral("-q"),
                       QStringLiteral("-b"), QStringLiteral("wt"), p});
            fixture.writeFile(relative + QStringLiteral("/u.txt"));
        } else if (state == QLatin1String("two repositories, the older dirty")) {
            // One project folder holds two repositories: "old" gets a commit at 1600000000 plus an
            // unstaged edit, and "new" gets one commit at 1800000000. The record check expects
            // "new" as gitRootPath and "old" second.
            const QString old = fixture.makeRepository(relative + QStringLiteral("/old"), 0);
            commitFile(fixture, old, QStringLiteral("t.txt"), "tracked\n", 1600000000);
            fixture.writeFile(relative + QStringLiteral("/old/t.txt"), "edited\n");
            fixture.makeRepository(relative + QStringLiteral("/new"), 1, 1800000000);
        } else if (state == QLatin1String("no commits")) {
            // A repository with nothing committed.
            fixture.makeRepository(relative, 0);
        } else if (state == QLatin1String("no git")) {
            // A plain folder that contains no repository.
            QDir().mkpath(p + QStringLiteral("/src"));
        }
        return p;
    }

    // Display variables and NO_COLOR are dropped, HOME and the XDG folders point into the fixture,
    // and git reads no global or system config. A run longer than 60 seconds returns the default
    // Status, with exit code -1 and empty output.
    static Status status(const GitFixture &fixture, const QStringList &arguments = {}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "NO_COLOR"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), home(fixture));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), fixture.path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), fixture.path(QStringLiteral("data")));
        environment.insert(QStringLiteral("GIT_CONFIG_GLOBAL"), QStringLiteral("/dev/null"));
        environment.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        // Extra arguments follow "status".
        process.start(qEnvironmentVariable("TOLVANE_BIN"), QStringList{QStringLiteral("status")} + arguments);
        if (!process.waitForFinished(60000)) return {};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput())};
    }

    // Scans one project with empty second and third arguments and the full city pool.
    static GitProject scan(const QString &path) {
        return ProjectScanner::scanOneProject(path, {}, {}, ProjectPlacement::cityPool());
    }

  private Q_SLOTS:
    // Every test runs the binary named by TOLVANE_BIN, so the whole test case fails at once if it
    // is unset.
    void initTestCase() { QVERIFY(!qEnvironmentVariableIsEmpty("TOLVANE_BIN")); }

    void everyState_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("output");
        const QString head = QStringLiteral("至关重要/p");
        // The state name is both the row tag and the argument to setUp. kinds lists raw reason
        // names in the order reasons() must return them, and output is the whole expected stdout,
        // empty when nothing is printed.
        auto row = [](const char *state, QStringList kinds, const char *point, QString output) {
            QTest::newRow(state) << QString::fromUtf8(state) << kinds << QString::fromLatin1(point) << output;
        };
        // Rows with no kinds expect empty output and exit 0.
        row("clean", {}, "clean", {});
        row("staged and unstaged", {"uncommitted"}, "uncommitted", head + "  1 个已暂存、1 个未暂存\n");
        row("untracked", {"untracked"}, "uncommitted", head + "  1 个未跟踪文件\n");
        row("unpushed on another branch", {"unpushed"}, "elsewhere",
            head + "\n    feature/x：2 个提交未推送\n");
        row("no upstream", {"localOnly", "noUpstream"}, "elsewhere",
            head + "  1 个提交不在任何远程上\n    solo：无上游\n");
        row("upstream gone", {"localOnly", "upstreamGone"}, "elsewhere",
            head + "  1 个提交不在任何远程上\n    gone：上游 origin/gone 已删除\n");
        row("no remote", {"localOnly"}, "elsewhere", head + "  无远程，提交只在本机\n");
        row("stash only", {"stash"}, "elsewhere", head + "  1 个贮藏\n");
        row("merge", {"operation", "localOnly"}, "operation",
            head + "  合并进行中（1 个冲突） · 无远程，提交只在本机\n");
        row("detached rebase", {"operation", "localOnly"}, "operation",
            head + "  变基进行中（other，1 个冲突） · 无远程，提交只在本机\n");
        row("cherry-pick", {"operation", "localOnly"}, "operation",
            head + "  拣选进行中（1 个冲突） · 无远程，提交只在本机\n");
        row("revert", {"operation", "localOnly"}, "operation",
            head + "  还原进行中（1 个冲突） · 无远程，提交只在本机\n");
        row("bisect", {"operation", "localOnly"}, "operation",
            head + "  二分查找进行中 · 无远程，提交只在本机\n");
        // behind is a reason, so the exit code is 1, yet the point state stays "clean".
        row("behind", {"behind"}, "clean", head + "\n    main：落后 1 个提交\n");
        row("linked worktree", {"untracked", "localOnly"}, "uncommitted",
            head + "  1 个未跟踪文件 · 无远程，提交只在本机\n");
        // localOnly appears once per repository, with "new" listed before "old" in both the kinds
        // and the output.
        row("two repositories, the older dirty", {"localOnly", "uncommitted", "localOnly"}, "uncommitted",
            head + "\n    仓 new · 无远程，提交只在本机\n    仓 old · 1 个未暂存 · 无远程，提交只在本机\n");
        row("no commits", {}, "noCommits", {});
        row("no git", {}, "noGit", {});
    }
    void everyState() {
        QFETCH(QString, state);
        QFETCH(QStringList, kinds);
        QFETCH(QString, point);
        QFETCH(QString, output);
        GitFixture fixture;
        // Each row gets a fresh fixture, so no state carries over from the previous row.
        const QString path = setUp(fixture, state);

        // The record.
        const GitProject project = scan(path);
        // On failure, QVERIFY2 prints the scan's gitFailure text.
        QVERIFY2(!project.isGitStateUnknown(), qPrintable(project.gitFailure.value_or(QString())));
        // The record read back from its own JSON must equal the original. The dereference needs
        // fromJson to return a value.
        const GitProject reread = *GitProject::fromJson(project.toJson());
        QCOMPARE(reread, project);
        if (state == QLatin1String("detached rebase")) {
            QCOMPARE(project.branch, QStringLiteral("HEAD (no branch)"));
            QCOMPARE(project.repositories.first().operation, GitOperation::rebase);
            QCOMPARE(project.repositories.first().operationBranch.value_or(QString()),
                     QStringLiteral("other"));
        } else if (state == QLatin1String("two repositories, the older dirty")) {
            QCOMPARE(project.gitRootPath.value_or(QString()), path + QStringLiteral("/new"));
            QCOMPARE(project.repositories.size(), 2);
            QCOMPARE(project.repositories.at(1).path, path + QStringLiteral("/old"));
            QCOMPARE(project.repositories.at(1).unstagedCount, 1);
        } else if (state == QLatin1String("staged and unstaged")) {
            QCOMPARE(project.repositories.first().stagedCount, 1);
            QCOMPARE(project.repositories.first().unstagedCount, 1);
        } else if (state == QLatin1String("stash only")) {
            QCOMPARE(project.repositories.first().stashCount, 1);
            QVERIFY(!project.isDirty);
        } else if (state == QLatin1String("behind")) {
            QCOMPARE(project.behindCount, 1);
            QCOMPARE(ProjectAttention::syncRing(project), SyncRing::behind);
        } else if (state == QLatin1String("no git")) {
            QVERIFY(project.repositories.isEmpty());
        }

        // The rule.
        QStringList found;
        // The kinds are compared as an ordered list, so a change in the order of reasons fails the
        // row.
        for (const AttentionReason &reason : ProjectAttention::reasons(project))
            found.append(AttentionKinds::rawValue(reason.kind));
        QCOMPARE(found, kinds);
        QCOMPARE(ProjectAttention::needsAttention(project), !kinds.isEmpty());
        QCOMPARE(ProjectAttention::rawValue(ProjectAttention::pointState(project)), point);

        // The command.
        const Status answer = status(fixture);
        QCOMPARE(answer.out, output);
        // The exit code must be 1 when there is at least one reason and 0 when there is none.
        QCOMPARE(answer.exitCode, kinds.isEmpty() ? 0 : 1);
    }

    // "不再提醒" is honoured by the rule and the command; `--all` still shows it, marked, and lists
    // the finished projects too.
    void silencedReasonsAndAll() {
        GitFixture fixture;
        const QString scratch = setUp(fixture, QStringLiteral("no remote"));
        // A second project with no commits; only the --all run is expected to list it.
        fixture.makeRepository(QStringLiteral("home/至关重要/empty"), 0);
        AttentionSilences silences;
        // Only localOnly is silenced, and only for this project path. Without the silences the
        // same project still needs attention.
        silences.insert(scratch, AttentionKind::localOnly);
        const GitProject project = scan(scratch);
        QVERIFY(ProjectAttention::needsAttention(project));
        QVERIFY(!ProjectAttention::needsAttention(project, silences));
        QCOMPARE(ProjectAttention::pointState(project, silences), PointState::clean);

        QDir().mkpath(fixture.path(QStringLiteral("config/Tolvane")));
        // The same silence is written to the config file under XDG_CONFIG_HOME as the value
        // "localOnly <path>".
        fixture.writeFile(QStringLiteral("config/Tolvane/Tolvane.conf"),
                          "[General]\nattentionSilenced=localOnly " + scratch.toUtf8() + "\n");
        const Status quiet = status(fixture);
        QCOMPARE(quiet.out, QString());
        QCOMPARE(quiet.exitCode, 0);
        const Status all = status(fixture, {QStringLiteral("--all")});
        // --all lists both projects, and the silenced reason is marked with the trailing note. The
        // exit code stays 0 because the only reason is silenced.
        QCOMPARE(all.out,
                 QStringLiteral(
                     "至关重要/empty  无提交\n至关重要/p  已同步 · 无远程，提交只在本机（不再提醒）\n"));
        QCOMPARE(all.exitCode, 0);
    }

    // --root: the projects of those folders for this run, instead of the stored roots.
    void rootsGivenForOneRun() {
        GitFixture fixture;
        setUp(fixture, QStringLiteral("untracked")); // 至关重要/p, under a stored (default) root
        fixture.makeRepository(QStringLiteral("home/src/tool"), 1);
        fixture.writeFile(QStringLiteral("home/src/tool/new.txt"));
        // 至关重要/p also has an untracked file but is not reported, so --root replaces the stored
        // roots for this run. Paths are shown relative to home.
        const Status given =
            status(fixture, {QStringLiteral("--root"), home(fixture) + QStringLiteral("/src")});
        QCOMPARE(given.out, QStringLiteral("src/tool  1 个未跟踪文件 · 无远程，提交只在本机\n"));
        QCOMPARE(given.exitCode, 1);
        const Status missing =
            status(fixture, {QStringLiteral("--root"), home(fixture) + QStringLiteral("/nowhere")});
        QCOMPARE(missing.out, QString());
        // A --root folder that does not exist prints nothing and exits with 2.
        QCOMPARE(missing.exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(GitAttentionTest)
#include "GitAttentionTest.moc"
