/*
 * Tests three parsers on fixed text without running git: the status summary built from porcelain
 * v2 output with a flag for cut-short input, the ref listing built from tab-separated for-each-ref
 * lines, and the in-progress operation read from state files. The operation slot writes those
 * files into a temporary folder laid out like a git directory and reads it back. Each slot
 * compares every derived field against the values expected for its row.
 */
#include "Services/GitOperation.h"
#include "Services/GitRefListing.h"
#include "Services/GitStatusSummary.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The readers of `status --porcelain=v2 --branch --show-stash`, of one `for-each-ref` over the
// branches and of an operation's state files, on answers git 2.39 gave.
class GitStatusParsingTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void statusV2_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("truncated");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("upstream");
        QTest::addColumn<bool>("gone");
        QTest::addColumn<QList<qint64>>(
            "counts"); // ahead, behind, stash, staged, unstaged, untracked, conflicted
        // The same oid line opens most rows, so they differ only in head, upstream and entry
        // lines.
        const QString oid = QStringLiteral("# branch.oid 9b80a9b4aa48dc45f27a353f7337c9f0dc7f61dc\n");
        const QString change =
            QStringLiteral("1 M. N... 100644 100644 100644 78981922613b2afb6025042ff6bd878ac1994e85 "
                           "0f7bc766052a5a0ee28a393d51d2370f96d8ceb8 a\n");
        // An M. entry counts as staged, the two ? lines as untracked and the stash line gives 1.
        QTest::newRow("tracking, stash, staged, untracked")
            << oid + "# branch.head main\n# branch.upstream origin/main\n# branch.ab +0 -0\n# stash 1\n" +
                   change + "? u\n? zz\n"
            << false << "main"
            << "origin/main" << false << QList<qint64>{0, 0, 1, 1, 0, 2, 0};
        // MM counts as both staged and unstaged, R. as staged and .D as unstaged, giving 2 and 2;
        // +3 -12 gives ahead 3 and behind 12.
        QTest::newRow("ahead and behind, both sides changed")
            << oid + "# branch.head dev\n# branch.upstream origin/dev\n# branch.ab +3 -12\n" +
                   "1 MM N... 100644 100644 100644 7898192 0f7bc76 both.txt\n"
                   "2 R. N... 100644 100644 100644 7898192 7898192 R100 new name.txt\told name.txt\n"
                   "1 .D N... 100644 100644 000000 7898192 7898192 gone.txt\n"
            << false << "dev"
            << "origin/dev" << false << QList<qint64>{3, 12, 0, 2, 2, 0, 0};
        // An upstream line with no branch.ab line means the upstream is gone.
        QTest::newRow("upstream gone: no branch.ab")
            << oid + "# branch.head feat\n# branch.upstream origin/feat\n# stash 1\n"
            << false << "feat"
            << "origin/feat" << true << QList<qint64>{0, 0, 1, 0, 0, 0, 0};
        // A u entry counts as conflicted, and a detached head is summarised as HEAD (no branch).
        QTest::newRow("detached during a rebase, one conflict")
            << oid + "# branch.head (detached)\n# stash 2\n"
                     "u UU N... 100644 100644 100644 100644 7898192 62d8fe9 9bda8c3 a\n? u\n"
            << false << "HEAD (no branch)"
            << "" << false << QList<qint64>{0, 0, 2, 0, 0, 1, 1};
        // The initial oid turns the summary into the no-commits text.
        QTest::newRow("unborn") << "# branch.oid (initial)\n# branch.head main\n"
                                << false << "No commits yet on main"
                                << "" << false << QList<qint64>{0, 0, 0, 0, 0, 0, 0};
        // The last line has no line feed when truncated, so only two of the three untracked
        // entries count.
        QTest::newRow("cut short: the last line is not counted")
            << oid + "# branch.head main\n? a\n? b\n? c-halfway" << true << "main"
            << "" << false << QList<qint64>{0, 0, 0, 0, 0, 2, 0};
        // Empty output yields an empty branch summary and all-zero counts.
        QTest::newRow("no header at all") << "" << false << ""
                                          << "" << false << QList<qint64>{0, 0, 0, 0, 0, 0, 0};
    }
    void statusV2() {
        QFETCH(QString, output);
        QFETCH(bool, truncated);
        QFETCH(QString, branch);
        QFETCH(QString, upstream);
        QFETCH(bool, gone);
        QFETCH(QList<qint64>, counts);
        const GitStatusSummary summary = GitStatusSummary::parse(output, truncated);
        QCOMPARE(summary.branchSummary(), branch);
        QCOMPARE(summary.upstream.value_or(QString()), upstream);
        QCOMPARE(summary.upstreamGone, gone);
        QCOMPARE(
            (QList<qint64>{summary.aheadCount, summary.behindCount, summary.stashCount, summary.stagedCount,
                           summary.unstagedCount, summary.untrackedCount, summary.conflictedCount}),
            counts);
        QCOMPARE(summary.countsTruncated, truncated);
        // Only staged, unstaged, untracked and conflicted entries make the summary dirty; stash
        // and ahead/behind never do.
        QCOMPARE(summary.isDirty(), counts.at(3) + counts.at(4) + counts.at(5) + counts.at(6) > 0);
    }

    // Each line holds the ref, its hash, its upstream ref, the tracking text and the upstream's
    // remote, separated by tabs.
    void refListing() {
        const QString output = QStringLiteral(
            "refs/heads/feat\tf4ffda2afc29411afdac250aba5216272b844d98\trefs/remotes/origin/"
            "feat\tgone\torigin\n"
            "refs/heads/main\t9b80a9b4aa48dc45f27a353f7337c9f0dc7f61dc\trefs/remotes/origin/main\tahead 2, "
            "behind 1\torigin\n"
            "refs/heads/nou\t9b80a9b4aa48dc45f27a353f7337c9f0dc7f61dc\t\t\t\n"
            "refs/heads/solo\t1111111111111111111111111111111111111111\t\t\t\n"
            "refs/heads/local\t2222222222222222222222222222222222222222\trefs/heads/main\tbehind 4\t.\n"
            "refs/heads/up\t3333333333333333333333333333333333333333\trefs/remotes/upstream/up\t\tupstream\n"
            "refs/remotes/origin/main\t9b80a9b4aa48dc45f27a353f7337c9f0dc7f61dc\t\t\t\n");
        // The refs/remotes line sets hasRemoteRefs and is left out of the branches, leaving six.
        const GitRefListing listing = GitRefListing::parse(output);
        QVERIFY(listing.hasRemoteRefs);
        const QList<GitBranchState> branches = listing.branchStates();
        QCOMPARE(branches.size(), 6);
        QCOMPARE(branches.at(0),
                 (GitBranchState{QStringLiteral("feat"), QStringLiteral("origin/feat"), true, 0, 0}));
        QCOMPARE(branches.at(1),
                 (GitBranchState{QStringLiteral("main"), QStringLiteral("origin/main"), false, 2, 1}));
        QCOMPARE(branches.at(2), (GitBranchState{QStringLiteral("nou"), std::nullopt, false, 0, 0}));
        // An upstream under refs/heads is shown as the bare branch name and behind 4 is read from
        // the tracking text.
        QCOMPARE(branches.at(4),
                 (GitBranchState{QStringLiteral("local"), QStringLiteral("main"), false, 0, 4}));
        // feat's upstream is gone, solo has none and points at no remote branch, local follows a
        // local branch; nou sits on origin/main, main and up have live upstreams on a remote.
        QCOMPARE(listing.unprovenTips(),
                 (QStringList{QStringLiteral("f4ffda2afc29411afdac250aba5216272b844d98"),
                              QStringLiteral("1111111111111111111111111111111111111111"),
                              QStringLiteral("2222222222222222222222222222222222222222")}));
        // Each remote is named once, and the local "." remote of the local branch is not listed.
        QCOMPARE(listing.upstreamRemotes(),
                 (QStringList{QStringLiteral("origin"), QStringLiteral("upstream")}));
        // Lines under refs/heads alone never set hasRemoteRefs.
        QVERIFY(!GitRefListing::parse(QStringLiteral("refs/heads/x\tabc\t\t\t\n")).hasRemoteRefs);
    }

    // Each entry is a path relative to the git directory, optionally followed by "=" and the
    // file's content.
    void operationFromStateFiles_data() {
        QTest::addColumn<QStringList>("files"); // folders end in "/"
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("branch");
        QTest::newRow("nothing") << QStringList{} << "none"
                                 << "";
        QTest::newRow("merge") << QStringList{"MERGE_HEAD"} << "merge"
                               << "";
        // The branch comes from head-name with refs/heads/ removed, keeping any slash inside the
        // name.
        QTest::newRow("rebase, interactive or merge backend")
            << QStringList{"rebase-merge/head-name=refs/heads/feature/x"} << "rebase"
            << "feature/x";
        QTest::newRow("rebase, apply backend")
            << QStringList{"rebase-apply/head-name=refs/heads/dev"} << "rebase"
            << "dev";
        QTest::newRow("am") << QStringList{"rebase-apply/applying="} << "applyMailbox"
                            << "";
        QTest::newRow("cherry-pick") << QStringList{"CHERRY_PICK_HEAD"} << "cherryPick"
                                     << "";
        QTest::newRow("revert") << QStringList{"REVERT_HEAD"} << "revert"
                                << "";
        QTest::newRow("several picks, one resolved")
            << QStringList{"sequencer/todo=pick 1234 next\n"} << "cherryPick"
            << "";
        QTest::newRow("several reverts, one resolved")
            << QStringList{"sequencer/todo=revert 1234 next\n"} << "revert"
            << "";
        QTest::newRow("bisect") << QStringList{"BISECT_LOG"} << "bisect"
                                << "";
        // When a rebase stops in a merge, the rebase is reported rather than the merge.
        QTest::newRow("a rebase stopped in a merge")
            << QStringList{"rebase-merge/head-name=refs/heads/b", "MERGE_HEAD"} << "rebase"
            << "b";
    }
    void operationFromStateFiles() {
        QFETCH(QStringList, files);
        QFETCH(QString, operation);
        QFETCH(QString, branch);
        QTemporaryDir gitDir;
        for (const QString &entry : files) {
            // The name is the text before the first '=', and everything after it is written as
            // content, so entries without '=' make empty files.
            const QString name = entry.section(QLatin1Char('='), 0, 0);
            // Parent folders such as rebase-merge are created before the file is written.
            QDir().mkpath(QFileInfo(gitDir.filePath(name)).absolutePath());
            QFile file(gitDir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(entry.section(QLatin1Char('='), 1).toUtf8());
        }
        // The operation is compared through its raw value name, and a missing branch compares as
        // empty.
        const GitOperations::InProgress found = GitOperations::read(gitDir.path());
        QCOMPARE(GitOperations::rawValue(found.operation), operation);
        QCOMPARE(found.branch.value_or(QString()), branch);
    }
};

// Builds a main with a non-GUI application for this test class; the moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(GitStatusParsingTest)
#include "GitStatusParsingTest.moc"
