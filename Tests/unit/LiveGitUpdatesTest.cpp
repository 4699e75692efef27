#include "Services/LiveGitUpdates.h"
#include "GitFixture.h"
#include "Services/GitChangeWatcher.h"
#include "Services/GitProjectCatalog.h"
#include "Services/GitWatchPlan.h"
#include "Services/MotionGate.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

// Real repositories under the three roots of a temporary home, a real catalog and real inotify.
class LiveGitUpdatesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<GitFixture> m_home;
    QString m_alpha;
    QString m_beta;

    static const GitProject *find(const GitProjectCatalog &catalog, const QString &id) {
        for (const GitProject &project : catalog.projects())
            if (project.id == id) return &project;
        return nullptr;
    }
    static QString lastSubject(const GitProjectCatalog &catalog, const QString &id) {
        const GitProject *project = find(catalog, id);
        return project && project->lastCommit ? project->lastCommit->subject : QString();
    }
    static bool isDirty(const GitProjectCatalog &catalog, const QString &id) {
        const GitProject *project = find(catalog, id);
        return project && project->isDirty;
    }
    // A catalog with its first full refresh done, followed live.
    struct Live {
        MotionGate gate;
        GitProjectCatalog catalog;
        LiveGitUpdates updates;
        QSignalSpy loading{&catalog, &GitProjectCatalog::isLoadingChanged};

        explicit Live(int budget = 4096) : updates(catalog, gate, budget) {
            QSignalSpy finished(&catalog, &GitProjectCatalog::reloadFinished);
            QSignalSpy watching(&updates, &LiveGitUpdates::watchingChanged);
            catalog.reload(false);
            if (!finished.wait(20000)) qFatal("no first refresh");
            updates.start();
            if (!watching.wait(10000)) qFatal("never watching");
            loading.clear();
        }
    };

  private Q_SLOTS:
    void init() {
        m_home = std::make_unique<GitFixture>();
        qputenv("HOME", m_home->root().toUtf8());
        qputenv("XDG_DATA_HOME", m_home->path(QStringLiteral(".local/share")).toUtf8());
        // Settings too (the roots, the folds): never the real ones.
        qputenv("XDG_CONFIG_HOME", m_home->path(QStringLiteral(".config")).toUtf8());
        m_alpha = m_home->makeRepository(QStringLiteral("至关重要/alpha"), 1);
        m_beta = m_home->makeRepository(QStringLiteral("至关重要的lab/beta"), 1);
        QDir().mkpath(m_home->path(QStringLiteral("重要不可删除")));
    }

    void metadataFoldersOfWorkingCopies() {
        const auto plain = GitWatchPlan::metadataFolders(m_alpha);
        QVERIFY(plain);
        QCOMPARE(plain->gitDir, m_alpha + "/.git");
        QCOMPARE(plain->commonDir, plain->gitDir);
        QVERIFY(GitWatchPlan::metadataWatchFolders(*plain).contains(m_alpha + "/.git/refs/heads"));

        // A linked worktree: HEAD and index in .git/worktrees/<name>, refs in the main .git.
        const QString linked = m_home->path(QStringLiteral("至关重要/linked"));
        m_home->git(m_alpha, {"worktree", "add", "-q", "-b", "side", linked});
        const auto worktree = GitWatchPlan::metadataFolders(linked);
        QVERIFY(worktree);
        QCOMPARE(worktree->gitDir, m_alpha + "/.git/worktrees/linked");
        QCOMPARE(worktree->commonDir, m_alpha + "/.git");

        // No working copy, and a .git file that points nowhere.
        QVERIFY(!GitWatchPlan::metadataFolders(m_home->path(QStringLiteral("重要不可删除"))));
        m_home->writeFile(QStringLiteral("重要不可删除/broken/.git"), "gitdir: ../nowhere\n");
        QVERIFY(!GitWatchPlan::metadataFolders(m_home->path(QStringLiteral("重要不可删除/broken"))));
    }

    void treeFoldersSkipHeavyFoldersAndRespectTheLimit() {
        m_home->writeFile(QStringLiteral("至关重要/alpha/src/deep/a.txt"));
        m_home->writeFile(QStringLiteral("至关重要/alpha/node_modules/x/b.js"));
        m_home->writeFile(QStringLiteral("至关重要/alpha/target/c.o"));
        const auto folders = GitWatchPlan::treeFolders(m_alpha, 100);
        QVERIFY(folders);
        QCOMPARE(QSet<QString>(folders->begin(), folders->end()),
                 (QSet<QString>{m_alpha, m_alpha + "/src", m_alpha + "/src/deep"}));
        QVERIFY(!GitWatchPlan::treeFolders(m_alpha, 2));
    }

    void commitsStagesAndEditsShowQuietly() {
        Live live;
        // A commit made on the command line.
        m_home->commit(m_alpha, QStringLiteral("live commit"), 1700009000);
        QTRY_COMPARE_WITH_TIMEOUT(lastSubject(live.catalog, m_alpha), QStringLiteral("live commit"), 5000);
        // A saved file, not staged: dirty.
        m_home->writeFile(QStringLiteral("至关重要/alpha/README.md"), "edited\n");
        QTRY_VERIFY_WITH_TIMEOUT(isDirty(live.catalog, m_alpha), 8000);
        // Staged and committed: clean again.
        m_home->git(m_alpha, {"add", "-A"});
        m_home->commit(m_alpha, QStringLiteral("second"), 1700009100);
        QTRY_VERIFY_WITH_TIMEOUT(!isDirty(live.catalog, m_alpha), 5000);
        QCOMPARE(lastSubject(live.catalog, m_alpha), QStringLiteral("second"));
        // Quiet: no loading state at any point; the other project untouched.
        QCOMPARE(live.loading.size(), 0);
        QVERIFY(live.updates.pending().isEmpty());
    }

    void linkedWorktreeCommitsShow() {
        const QString linked = m_home->path(QStringLiteral("至关重要/linked"));
        m_home->git(m_alpha, {"worktree", "add", "-q", "-b", "side", linked});
        Live live;
        m_home->commit(linked, QStringLiteral("on the side"), 1700009000);
        QTRY_COMPARE_WITH_TIMEOUT(lastSubject(live.catalog, linked), QStringLiteral("on the side"), 5000);
        QCOMPARE(find(live.catalog, linked)->branch, QStringLiteral("side"));
    }

    // Every repository of a folder holding several is followed: an edit in the older one, a stash,
    // its drop and an operation started and abandoned all show without a click.
    void everyRepositoryStashesAndOperationsShow() {
        const QString old = m_home->makeRepository(QStringLiteral("至关重要/multi/old"), 1, 1600000000);
        m_home->makeRepository(QStringLiteral("至关重要/multi/new"), 1, 1800000000);
        const QString multi = m_home->path(QStringLiteral("至关重要/multi"));
        Live live;
        auto repository = [&](const QString &path) -> GitRepositoryState {
            const GitProject *project = find(live.catalog, multi);
            if (project)
                for (const GitRepositoryState &state : project->repositories)
                    if (state.path == path) return state;
            return {};
        };
        QCOMPARE(find(live.catalog, multi)->gitRootPath.value_or(QString()), multi + QStringLiteral("/new"));
        m_home->writeFile(QStringLiteral("至关重要/multi/old/draft.txt"));
        QTRY_COMPARE_WITH_TIMEOUT(repository(old).untrackedCount, 1, 8000);

        m_home->writeFile(QStringLiteral("至关重要/alpha/t.txt"), "one\n");
        m_home->git(m_alpha, {"add", "t.txt"});
        m_home->commit(m_alpha, QStringLiteral("tracked"), 1700009000);
        m_home->writeFile(QStringLiteral("至关重要/alpha/t.txt"), "two\n");
        m_home->git(m_alpha, {"stash", "-q"});
        m_home->writeFile(QStringLiteral("至关重要/alpha/t.txt"), "three\n");
        m_home->git(m_alpha, {"stash", "-q"});
        auto stashes = [&] {
            const GitProject *project = find(live.catalog, m_alpha);
            return project && !project->repositories.isEmpty() ? project->repositories.first().stashCount
                                                               : -1;
        };
        QTRY_COMPARE_WITH_TIMEOUT(stashes(), 2, 8000);
        // Dropping the older stash rewrites only the stash's log.
        m_home->git(m_alpha, {"stash", "drop", "-q", "stash@{1}"});
        QTRY_COMPARE_WITH_TIMEOUT(stashes(), 1, 8000);

        m_home->git(m_alpha, {"bisect", "start"});
        auto operation = [&] {
            const GitProject *project = find(live.catalog, m_alpha);
            return project ? project->repositories.first().operation : GitOperation::none;
        };
        QTRY_COMPARE_WITH_TIMEOUT(operation(), GitOperation::bisect, 8000);
        m_home->git(m_alpha, {"bisect", "reset"});
        QTRY_COMPARE_WITH_TIMEOUT(operation(), GitOperation::none, 8000);
        QCOMPARE(live.loading.size(), 0);
    }

    void treesOverTheBudgetGetAPeriodicStatus() {
        m_home->writeFile(QStringLiteral("至关重要/alpha/src/a.txt"));
        m_home->writeFile(QStringLiteral("至关重要的lab/beta/src/b.txt"));
        m_home->git(m_alpha, {"add", "-A"});
        m_home->commit(m_alpha, QStringLiteral("src"), 1700008000);
        m_home->git(m_beta, {"add", "-A"});
        m_home->commit(m_beta, QStringLiteral("src"), 1700008000);
        // Room for the roots (3) and each project's folder, git folder, refs, refs/heads and
        // refs/tags (5 each), and one more: not enough for a working tree with a subfolder.
        Live live(14);
        QTRY_COMPARE(live.updates.unwatchedTrees(), (QStringList{m_alpha, m_beta}));
        // Below the project folder (whose own entries are watched with the metadata).
        m_home->writeFile(QStringLiteral("至关重要的lab/beta/src/new.txt"));
        QTRY_VERIFY_WITH_TIMEOUT(isDirty(live.catalog, m_beta), 3 * LiveGitUpdates::periodicStatusMs + 5000);
        QCOMPARE(live.loading.size(), 0);
    }

    void projectFoldersComeAndGo() {
        Live live;
        const QString gamma = m_home->makeRepository(QStringLiteral("重要不可删除/gamma"), 1);
        QTRY_VERIFY_WITH_TIMEOUT(find(live.catalog, gamma), 5000);
        QCOMPARE(live.catalog.projects().size(), 3);
        QVERIFY(QDir(m_beta).removeRecursively());
        QTRY_VERIFY_WITH_TIMEOUT(!find(live.catalog, m_beta), 5000);
        QCOMPARE(live.loading.size(), 0);
    }

    // Roots changed while running: the projects of a new root come, those of a removed one go,
    // without a full refresh, and the new root is watched from then on.
    void rootsChangedAtRunTime() {
        Live live;
        const QString src = m_home->path(QStringLiteral("src"));
        const QString tolvane = m_home->makeRepository(QStringLiteral("src/tolvane"), 2);
        QSignalSpy roots(&live.catalog, &GitProjectCatalog::rootsChanged);
        live.catalog.setRoots({m_home->path(QStringLiteral("至关重要")), src});
        QCOMPARE(roots.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(find(live.catalog, tolvane), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!find(live.catalog, m_beta), 5000);
        QVERIFY(find(live.catalog, m_alpha));
        QCOMPARE(find(live.catalog, tolvane)->rootShortLabel(), QStringLiteral("src"));
        // The new root is watched: a folder made there now shows up by itself; the old root is not.
        const QString later = m_home->makeRepository(QStringLiteral("src/later"), 1);
        QTRY_VERIFY_WITH_TIMEOUT(find(live.catalog, later), 5000);
        m_home->makeRepository(QStringLiteral("至关重要的lab/gone-root"), 1);
        QTest::qWait(LiveGitUpdates::metadataDebounceMs * 3);
        QCOMPARE(live.catalog.projects().size(), 3);
        QCOMPARE(live.loading.size(), 0);
    }

    void unseenChangesWaitAndCatchUpOnce() {
        Live live;
        live.gate.setWindowSeen(false);
        m_home->commit(m_alpha, QStringLiteral("while away"), 1700009000);
        QTRY_COMPARE_WITH_TIMEOUT(live.updates.pending(), QStringList{m_alpha}, 5000);
        QVERIFY(lastSubject(live.catalog, m_alpha) != QStringLiteral("while away"));
        QSignalSpy changed(&live.catalog, &GitProjectCatalog::projectsChanged);
        live.gate.setWindowSeen(true);
        QTRY_COMPARE_WITH_TIMEOUT(lastSubject(live.catalog, m_alpha), QStringLiteral("while away"), 5000);
        QCOMPARE(changed.size(), 1);
        QVERIFY(live.updates.pending().isEmpty());
    }
};

QTEST_GUILESS_MAIN(LiveGitUpdatesTest)
#include "LiveGitUpdatesTest.moc"
