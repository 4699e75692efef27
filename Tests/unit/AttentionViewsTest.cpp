/*
 * Builds GitProject samples with chosen repository states and checks how each view presents what
 * needs attention: row marks and tool tips, the detail dock's lines and their silence buttons, the
 * pending filter with the legend and fetch control, and the settings card that lists silenced
 * kinds. The helpers twoBranchesAndAStash, withState and mixedHome make the samples, and
 * AttentionSilences values passed to rows and cards decide which kinds are hidden or marked as
 * silenced. initTestCase points HOME and the XDG folders at a temporary directory, so settings
 * written by the catalog and the fetch schedule land there and are read back through
 * ProgramSettings, AttentionSilences::load and GitFetchSchedule::storedIntervalMinutes.
 */
#include "HUDSamples.h"
#include "Services/AttentionWords.h"
#include "Services/GitFetchSchedule.h"
#include "Services/GitProjectCatalog.h"
#include "Services/MotionGate.h"
#include "Services/ProgramSettings.h"
#include "Services/ProjectListing.h"
#include "Views/Kit/PaintedButton.h"
#include "Views/Pages/Map/HalvexHUDOverlay.h"
#include "Views/Pages/Map/Overlay/DetailDockAttention.h"
#include "Views/Pages/Map/Overlay/DetailDockCard.h"
#include "Views/Pages/Map/Overlay/DetailDockRemoteTag.h"
#include "Views/Pages/Map/Overlay/HUDProjectsHolder.h"
#include "Views/Pages/Map/Tactical/POIFilterChipBar.h"
#include "Views/Pages/Map/Tactical/TacticalMapLegend.h"
#include "Views/Pages/Map/Tactical/TacticalMapToolbar.h"
#include "Views/Pages/Map/Tactical/TacticalPOIRow.h"
#include "Views/Pages/Map/Tactical/TacticalToolbarButton.h"
#include "Views/Pages/Settings/GitAttentionCard.h"
#include "WidgetProbe.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {
// A project with work on two branches and a stash: feature/x 3 commits ahead of its upstream,
// feature/y without one (2 commits on no remote), two stashes and an untracked file.
GitProject twoBranchesAndAStash(const QString &name = QStringLiteral("atlas")) {
    GitProject project = HUDSamples::project(name, 3);
    GitRepositoryState repository;
    repository.path = project.path;
    repository.remoteURL = project.remoteURL;
    repository.branch = QStringLiteral("main");
    repository.hasCommits = true;
    repository.isDirty = true;
    repository.untrackedCount = 1;
    repository.stashCount = 2;
    repository.localOnlyCount = 2;
    // Each entry gives a branch name, an optional upstream, a flag and then two counts;
    // feature/x's 3 is its ahead count, and feature/y's missing upstream is what yields its own
    // line in the tool tip and the dock.
    repository.branches = {{QStringLiteral("feature/x"), QStringLiteral("origin/feature/x"), false, 3, 0},
                           {QStringLiteral("feature/y"), std::nullopt, false, 0, 0},
                           {QStringLiteral("main"), QStringLiteral("origin/main"), false, 0, 0}};
    // The project holds this single repository state, and its own dirty flag is set to match.
    project.repositories = {repository};
    project.isDirty = true;
    return project;
}

// Starts from a clean state taken from the project, with one main branch tracking origin/main,
// lets the caller change it, then copies dirty, ahead, behind and the git failure back onto the
// project so the project-level fields agree with the repository. Any other field the lambda sets,
// such as staged counts or an operation, lives only in the repository state.
GitProject withState(GitProject project, const std::function<void(GitRepositoryState &)> &change) {
    GitRepositoryState repository;
    repository.path = project.path;
    repository.remoteURL = project.remoteURL;
    repository.branch = project.branch;
    // A sample without a last commit gets a repository with no commits.
    repository.hasCommits = project.lastCommit.has_value();
    repository.branches = {{QStringLiteral("main"), QStringLiteral("origin/main"), false, 0, 0}};
    change(repository);
    project.repositories = {repository};
    project.isDirty = repository.isDirty;
    project.aheadCount = repository.aheadCount;
    project.behindCount = repository.behindCount;
    project.gitFailure = repository.gitFailure;
    return project;
}

// A home of every kind of project, as the list shows them.
QList<GitProject> mixedHome() {
    QList<GitProject> list;
    list << HUDSamples::project(QStringLiteral("clean"));
    list << withState(HUDSamples::project(QStringLiteral("drafts")), [](GitRepositoryState &r) {
        r.isDirty = true;
        r.stagedCount = 2;
        r.unstagedCount = 3;
    });
    list << twoBranchesAndAStash();
    list << withState(HUDSamples::project(QStringLiteral("mirror")), [](GitRepositoryState &r) {
        r.behindCount = 4;
        r.branches.first().behindCount = 4;
    });
    list << withState(HUDSamples::project(QStringLiteral("rebasing")), [](GitRepositoryState &r) {
        r.operation = GitOperation::rebase;
        r.operationBranch = QStringLiteral("topic");
        r.conflictedCount = 2;
        r.isDirty = true;
        r.branch = QStringLiteral("HEAD (no branch)");
    });
    list << withState(HUDSamples::project(QStringLiteral("vault")), [](GitRepositoryState &r) {
        r.gitFailure = QStringLiteral("git status 退出码 128：fatal: detected dubious ownership");
    });
    // A folder outside git: no git root and a dash for the branch; like clean, it is absent from
    // the pending list expected below.
    GitProject plain = HUDSamples::project(QStringLiteral("plain"), 0, std::nullopt);
    plain.gitRootPath.reset();
    plain.branch = QStringLiteral("—");
    list << plain;
    return list;
}

// Keeps the marks' order, so the comparisons also check that order.
QStringList markTexts(const TacticalPOIRow &row) {
    QStringList texts;
    for (const AttentionWords::Mark &mark : row.marks())
        texts << mark.text;
    return texts;
}
} // namespace

// The list's marks, the dock's lines with "不再提醒", the "待处理" chip and the legend on the map
// page, and the settings card that lists and undoes what was silenced.
class AttentionViewsTest : public QObject {
    Q_OBJECT
    MotionGate m_gate;
    // Lives as long as the test object, so the environment set from it stays valid for every test.
    QTemporaryDir m_home;

  private Q_SLOTS:
    // Runs before any test, so settings are first opened under the temporary home.
    void initTestCase() {
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
    }

    void rowMarksAndWords() {
        auto *row = new TacticalPOIRow;
        const GitProject project = twoBranchesAndAStash();
        row->setProject(project);
        // Untracked, ahead and stash give ±1, ↑3 and ≡2; the local-only commits and the missing
        // upstream show only in the tool tip, not as marks.
        QCOMPARE(markTexts(*row),
                 (QStringList{QStringLiteral("±1"), QStringLiteral("↑3"), QStringLiteral("≡2")}));
        // One line per reason, in this order, as plain text converted for the tool tip.
        QCOMPARE(row->toolTip(), Qt::convertFromPlainText(QStringLiteral(
                                     "1 个未跟踪文件\nfeature/x：3 个提交未推送\n2 个提交不在任何远程上\n"
                                     "feature/y：无上游\n2 个贮藏")));
        QVERIFY(showOnStage(row));
        saveShot(row, QStringLiteral("poi-row-marks"));
        // Silencing the stash for this project's path drops both the ≡2 mark and the stash line
        // while the other reasons stay.
        AttentionSilences silences;
        silences.insert(project.path, AttentionKind::stash);
        row->setProject(project, silences);
        QCOMPARE(markTexts(*row), (QStringList{QStringLiteral("±1"), QStringLiteral("↑3")}));
        QVERIFY(!row->toolTip().contains(QStringLiteral("贮藏")));
        // A clean project with no silences gives no marks and an empty tool tip.
        row->setProject(HUDSamples::project(QStringLiteral("clean")));
        QVERIFY(row->marks().isEmpty());
        QVERIFY(row->toolTip().isEmpty());
        row->window()->close();
    }

    void dockLinesWithNoMoreReminders() {
        DetailDockCard card(m_gate);
        card.resize(900, card.sizeHint().height());
        // The same card with a clean sample gives the baseline height the attention lines are
        // added to.
        const int plainHeight = [&] {
            card.setProject(HUDSamples::project(QStringLiteral("clean"), 3));
            return card.height();
        }();
        const GitProject project = twoBranchesAndAStash();
        card.setProject(project);
        DetailDockAttention *attention = card.attention();
        QStringList lines;
        for (const DetailDockAttention::Group &group : attention->groups())
            lines << DetailDockAttention::lineText(group);
        QCOMPARE(lines, (QStringList{QStringLiteral("未跟踪  1 个未跟踪文件"),
                                     QStringLiteral("未推送  feature/x：3 个提交未推送"),
                                     QStringLiteral("只在本机  2 个提交不在任何远程上"),
                                     QStringLiteral("无上游  feature/y：无上游"),
                                     QStringLiteral("贮藏  2 个贮藏")}));
        // Five lines make the card grow by five line heights plus 8.
        QCOMPARE(card.height(), plainHeight + 5 * DetailDockAttention::lineHeight + 8);
        QVERIFY(showOnStage(&card));
        saveShot(&card, QStringLiteral("dock-two-branches-and-a-stash"));

        QSignalSpy silence(&card, &DetailDockCard::silenceRequested);
        QSignalSpy restore(&card, &DetailDockCard::unsilenceRequested);
        // The fifth button belongs to the fifth line, the stash.
        DetailDockRemoteTag *stashButton = attention->buttons().at(4);
        QCOMPARE(stashButton->text(), QStringLiteral("不再提醒"));
        stashButton->click();
        QCOMPARE(silence.size(), 1);
        // The request carries the kind as its first argument.
        QCOMPARE(silence.first().first().value<AttentionKind>(), AttentionKind::stash);

        AttentionSilences silences;
        silences.insert(project.path, AttentionKind::stash);
        // The click alone only emits the request; the silenced look is checked after the silences
        // are handed back through setSilences.
        card.setSilences(silences);
        QVERIFY(attention->groups().last().silenced);
        QCOMPARE(DetailDockAttention::lineText(attention->groups().last()),
                 QStringLiteral("贮藏  2 个贮藏（不再提醒）"));
        // The same button now offers to restore and sends the opposite request.
        QCOMPARE(stashButton->text(), QStringLiteral("恢复提醒"));
        stashButton->click();
        QCOMPARE(restore.size(), 1);
        saveShot(&card, QStringLiteral("dock-stash-silenced"));
        card.window()->close();
    }

    // The "待处理" chip lists exactly the projects the rule picks, each marked; the legend and
    // the "获取" control stand in the toolbar's row.
    void pendingChipListAndLegend() {
        QWidget window;
        window.resize(1380, 860);
        HalvexHUDOverlay overlay(m_gate, &window);
        overlay.setGeometry(window.rect());
        const QList<GitProject> home = mixedHome();
        HalvexHUDOverlay::Model model;
        model.chromeLeading = 80;
        // The list may use 0.382 of the 860-point height.
        model.maxListHeight = 0.382 * 860;
        model.poiFilter = POIListFilter::pending;
        // The rows come already filtered to pending, while the count is taken over the whole home.
        model.projects = ProjectListing::filterProjects(home, POIListFilter::pending, {});
        model.projectCount = int(home.size());
        model.pendingCount = ProjectAttention::countNeedingAttention(home);
        model.revealTop = model.revealLists = model.revealToolbar = true;
        overlay.setModel(model);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList names;
        for (const TacticalPOIRow *row : overlay.projectsHolder()->rows())
            names << row->project().name + QLatin1Char(' ') + markTexts(*row).join(QLatin1Char(' '));
        // mixedHome's order without clean and plain; drafts shows ±5 from 2 staged plus 3
        // unstaged, mirror ↓4 from being 4 behind, rebasing ! and vault ?.
        QCOMPARE(names, (QStringList{QStringLiteral("drafts ±5"), QStringLiteral("atlas ±1 ↑3 ≡2"),
                                     QStringLiteral("mirror ↓4"), QStringLiteral("rebasing !"),
                                     QStringLiteral("vault ?")}));
        QCOMPARE(model.pendingCount, 5);
        QCOMPARE(overlay.projectsHolder()->chips()->filter(), POIListFilter::pending);
        QVERIFY(overlay.legend()->isVisible());
        // The legend lists nine items.
        QCOMPARE(TacticalMapLegend::items().size(), 9);
        // A row above the toolbar's, at the right: the map's attribution keeps the corner.
        QCOMPARE(overlay.legend()->geometry().bottom() + 1 + 10, overlay.toolbar()->geometry().top());
        // geometry().right() is x + width − 1, so the legend's right edge sits 14 points in from
        // the window's right side.
        QCOMPARE(overlay.legend()->geometry().right(), 1380 - 14 - 1);
        QCOMPARE(overlay.toolbar()->fetchButton()->text(), QStringLiteral("获取"));
        // Lets 400 ms pass before the screenshot.
        QTest::qWait(400);
        saveShot(&overlay, QStringLiteral("overlay-pending-chip"));

        // While a fetch runs, the control changes its label and cannot be pressed.
        model.isFetching = true;
        overlay.setModel(model);
        QCOMPARE(overlay.toolbar()->fetchButton()->text(), QStringLiteral("获取中…"));
        QVERIFY(!overlay.toolbar()->fetchButton()->isEnabled());
    }

    void settingsCardListsAndUndoesSilences() {
        GitProjectCatalog catalog;
        // A network that never reports itself as metered; the schedule takes ownership of it.
        struct Cost : NetworkCost {
            bool isMetered() const override { return false; }
        };
        GitFetchSchedule schedule(catalog, m_gate, std::make_unique<Cost>());
        // QDir::homePath follows the HOME set in initTestCase, so this path lies inside the
        // temporary home.
        const QString scratch = QDir::homePath() + QStringLiteral("/至关重要的lab/scratch");
        catalog.silence(scratch, AttentionKind::localOnly);
        catalog.silence(scratch, AttentionKind::stash);
        GitAttentionCard card(catalog, schedule);
        // Each line shows the path relative to home, a separator and the kind.
        QCOMPARE(card.silencedTexts(), (QStringList{QStringLiteral("至关重要的lab/scratch · 只在本机"),
                                                    QStringLiteral("至关重要的lab/scratch · 贮藏")}));
        // Stored as "kind path" strings; QTRY allows for the write landing later.
        QTRY_COMPARE(
            ProgramSettings::open()
                ->value(QString::fromLatin1(AttentionSilences::settingsKey))
                .toStringList(),
            (QStringList{QStringLiteral("localOnly ") + scratch, QStringLiteral("stash ") + scratch}));
        QVERIFY(showOnStage(&card));
        saveShot(&card, QStringLiteral("settings-reminders"));

        // The first restore button belongs to the first listed silence, the local-only one.
        card.restoreButtons().first()->click();
        QCOMPARE(card.silencedTexts(), QStringList{QStringLiteral("至关重要的lab/scratch · 贮藏")});
        QVERIFY(!catalog.silences().contains(scratch, AttentionKind::localOnly));
        QTRY_COMPARE(AttentionSilences::load(), catalog.silences()); // written on the writer's thread

        const QList<PaintedButton *> &intervals = card.intervalButtons();
        // Three interval choices, the first of them off.
        QCOMPARE(intervals.size(), 3);
        QVERIFY(intervals.at(0)->isChecked()); // off by default
        intervals.at(2)->click();
        // The third choice sets 60 minutes; storage follows later, so it is polled.
        QCOMPARE(schedule.intervalMinutes(), 60);
        QTRY_COMPARE(GitFetchSchedule::storedIntervalMinutes(), 60);
        QVERIFY(intervals.at(2)->isChecked() && !intervals.at(0)->isChecked());
        intervals.at(2)->click(); // the current choice stays chosen
        QVERIFY(intervals.at(2)->isChecked());
        card.window()->close();
    }
};

// QTEST_MAIN supplies main; the moc include is needed for the Q_OBJECT class in this file.
QTEST_MAIN(AttentionViewsTest)
#include "AttentionViewsTest.moc"
