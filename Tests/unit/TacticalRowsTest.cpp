/*
 * Checks the row widgets of the tactical map page: the point-of-interest row's text helpers and
 * repaint rules, the activity row's height for long subjects, and the commit sub-card's display
 * modes. Pure static helpers are checked through data-driven rows against one fixed "now". Widget
 * tests put the widget on stage with showOnStage, count repaints with PaintCounter, and record
 * screenshots with saveShot. Each widget created with new and shown is closed through its window
 * at the end of the test.
 */
#include "Services/MotionGate.h"
#include "Views/Pages/Map/Tactical/TacticalActivityRow.h"
#include "Views/Pages/Map/Tactical/TacticalCommitSubCard.h"
#include "Views/Pages/Map/Tactical/TacticalPOIRow.h"
#include "WidgetProbe.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
// Today at 12:00 serves as "now" for every time-formatting call, so expected strings such as 09:05
// do not depend on the wall clock.
const QDateTime noon(QDate::currentDate(), QTime(12, 0));

// Every field is fixed except the date and the subject, so a test can vary only what the row under
// test reads.
GitCommit commitAt(const QDateTime &date, const QString &subject = QStringLiteral("修复地图缩放")) {
    return GitCommit{QStringLiteral("0123456789abcdef/p"),
                     QStringLiteral("0123456"),
                     date,
                     QStringLiteral("lin"),
                     subject,
                     QStringLiteral("atlas"),
                     QDir::homePath() + QStringLiteral("/至关重要/atlas")};
}

// The id is the path itself. The recent-commit list holds exactly the last commit when one is
// given and stays empty otherwise.
GitProject project(const QString &branch, const std::optional<GitCommit> &last) {
    GitProject p;
    p.path = QDir::homePath() + QStringLiteral("/至关重要/atlas");
    p.id = p.path;
    p.name = QStringLiteral("atlas");
    p.branch = branch;
    p.placeLabel = QStringLiteral("杭州");
    p.lastCommit = last;
    if (last) p.recentCommits = {*last};
    return p;
}
} // namespace

class TacticalRowsTest : public QObject {
    Q_OBJECT
    MotionGate m_gate;

  private Q_SLOTS:
    // When a last commit exists, the expected meta is a time instead of the branch. Branch text is
    // trimmed, and a blank branch falls back to the "—" placeholder.
    void trailingMeta_data() {
        QTest::addColumn<GitProject>("project");
        QTest::addColumn<QString>("meta");
        QTest::newRow("branch trimmed")
            << project(QStringLiteral("  main \n"), std::nullopt) << QStringLiteral("main");
        QTest::newRow("no working copy") << project(QStringLiteral("—"), std::nullopt) << QStringLiteral("—");
        QTest::newRow("blank branch") << project(QStringLiteral("   "), std::nullopt) << QStringLiteral("—");
        // Three hours before noon plus 300 s gives 12:00 − 3:00 + 0:05 = 09:05, so a same-day
        // commit shows only the clock time.
        QTest::newRow("commit today")
            << project(QStringLiteral("main"), commitAt(noon.addSecs(-3 * 3600 + 300)))
            << QStringLiteral("09:05");
        // The same 09:05 one day earlier gets the "yesterday" prefix.
        QTest::newRow("commit yesterday")
            << project(QStringLiteral("main"), commitAt(noon.addDays(-1).addSecs(-3 * 3600 + 300)))
            << QStringLiteral("昨天 09:05");
        // Anything older than yesterday is expected to match GitCommit::formatRelative against the
        // same noon, so this row follows that helper's format.
        const QDateTime threeDaysAgo = noon.addDays(-3);
        QTest::newRow("three days ago") << project(QStringLiteral("main"), commitAt(threeDaysAgo))
                                        << GitCommit::formatRelative(threeDaysAgo, noon);
    }
    void trailingMeta() {
        QFETCH(GitProject, project);
        QFETCH(QString, meta);
        QCOMPARE(TacticalPOIRow::trailingMeta(project, noon), meta);
    }

    // With no date at all, the clock falls back to the same dash used for a missing branch.
    void hudClockWithoutDateIsADash() {
        QCOMPARE(TacticalPOIRow::hudClock(std::nullopt, noon), QStringLiteral("—"));
    }

    void line2_data() {
        QTest::addColumn<GitProject>("project");
        QTest::addColumn<QString>("line");
        // Without a commit, line two is the place label alone. With one, the subject follows after
        // " · ".
        QTest::newRow("no commits: place only")
            << project(QStringLiteral("main"), std::nullopt) << QStringLiteral("杭州");
        QTest::newRow("place and subject")
            << project(QStringLiteral("main"), commitAt(noon)) << QStringLiteral("杭州 · 修复地图缩放");
    }
    void line2() {
        QFETCH(GitProject, project);
        QFETCH(QString, line);
        QCOMPARE(TacticalPOIRow::line2(project), line);
    }

    // Counts repaints while fields change, to show that only changes to drawn content trigger a
    // paint.
    void rowRepaintsOnlyForWhatItShows() {
        auto *row = new TacticalPOIRow;
        GitProject shown = project(QStringLiteral("main"), commitAt(noon));
        row->setProject(shown);
        QVERIFY(showOnStage(row));
        PaintCounter paints(row);

        // The remote and the summary text are not drawn by the row.
        GitProject hidden = shown;
        hidden.aheadBehind = QStringLiteral("ahead 2, behind 1");
        hidden.remoteURL = QStringLiteral("git@forge:team/atlas.git");
        // sameRow treats the ahead/behind summary text and the remote URL as undrawn, so swapping
        // them must not repaint.
        QVERIFY(TacticalPOIRow::sameRow(shown, hidden));
        row->setProject(hidden);
        // Setting selection and hover to the states they already have must also leave the row
        // unpainted.
        row->setSelected(false);
        row->setHovering(false);
        // A 50 ms wait gives any queued update time to reach paintEvent before the count is
        // checked.
        QTest::qWait(50);
        QCOMPARE(paints.count(), 0);
        // Even without a repaint, the row keeps the new project, so the undrawn fields are still
        // current.
        QCOMPARE(row->project().remoteURL, hidden.remoteURL);

        // What is left undone is: its marks change, and the row with them.
        GitProject marked = hidden;
        marked.isDirty = true;
        marked.aheadCount = 2;
        marked.behindCount = 1;
        // Dirty, ahead 2 and behind 1 change the marks, which forces a repaint.
        row->setProject(marked);
        QTRY_VERIFY(paints.count() > 0);
        // Each of the three states set above yields one mark.
        QCOMPARE(row->marks().size(), 3);
        paints.reset();
        // Setting an identical project again is a no-op and must not repaint.
        row->setProject(marked);
        QTest::qWait(50);
        QCOMPARE(paints.count(), 0);

        GitProject moved = marked;
        moved.placeLabel = QStringLiteral("成都");
        // The place label is drawn on line two, so changing it makes the rows differ.
        QVERIFY(!TacticalPOIRow::sameRow(marked, moved));
        row->setProject(moved);
        QTRY_VERIFY(paints.count() > 0);

        paints.reset();
        // Selection changes the look, so it repaints. The screenshots capture the selected and
        // hovering states.
        row->setSelected(true);
        QTRY_VERIFY(paints.count() > 0);
        saveShot(row, QStringLiteral("poi-row-selected"));
        row->setSelected(false);
        row->setHovering(true);
        saveShot(row, QStringLiteral("poi-row-hovering"));
        row->window()->close();
    }

    // A git failure makes sameRow differ and sets a tooltip. Clearing the failure empties the
    // tooltip again.
    void unknownGitStateShowsAGreyMarkAndItsReason() {
        auto *row = new TacticalPOIRow;
        const GitProject known = project(QStringLiteral("main"), commitAt(noon));
        row->setProject(known);
        QVERIFY(row->toolTip().isEmpty());
        QVERIFY(showOnStage(row));
        PaintCounter paints(row);

        // The reason comes from git's error output: outside text, shown as plain text.
        GitProject unknown = known;
        // The message carries an HTML tag so the test can show that it is not rendered as markup.
        unknown.gitFailure =
            QStringLiteral("git status 退出码 128：fatal: <img src=\"/dev/zero\"> dubious ownership");
        QVERIFY(!TacticalPOIRow::sameRow(known, unknown));
        row->setProject(unknown);
        QTRY_VERIFY(paints.count() > 0);
        // Qt::convertFromPlainText escapes the text, so the tooltip shows the message literally
        // and the raw "<img" never appears.
        QCOMPARE(row->toolTip(),
                 Qt::convertFromPlainText(QStringLiteral("Git 状态未知：") + *unknown.gitFailure));
        QVERIFY(!row->toolTip().contains(QStringLiteral("<img")));
        saveShot(row, QStringLiteral("poi-row-unknown"));
        row->setProject(known);
        QVERIFY(row->toolTip().isEmpty());
        row->window()->close();
    }

    void rowClickIsItsAction() {
        auto *row = new TacticalPOIRow;
        row->setProject(project(QStringLiteral("main"), std::nullopt));
        QVERIFY(showOnStage(row));
        // The row's height is fixed at rowHeight once it is shown.
        QCOMPARE(row->height(), TacticalPOIRow::rowHeight);
        QSignalSpy clicks(row, &QAbstractButton::clicked);
        // A left click anywhere inside the row emits QAbstractButton::clicked once. The row keeps
        // the arrow cursor and is announced by the project name.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(row->accessibleName(), QStringLiteral("atlas"));
        QCOMPARE(row->cursor().shape(), Qt::ArrowCursor);
        saveShot(row, QStringLiteral("poi-row-plain"));
        row->window()->close();
    }

    void activityRowGrowsForATwoLineSubject() {
        TacticalActivityRow shortRow;
        shortRow.setCommit(commitAt(noon, QStringLiteral("短")));
        TacticalActivityRow longRow;
        // At width 324, an 80-character subject needs more height than a one-character subject.
        longRow.setCommit(commitAt(noon, QString(80, QChar(u'长'))));
        QVERIFY(longRow.heightForWidth(324) > shortRow.heightForWidth(324));
        // Never more than two lines, however long the subject.
        TacticalActivityRow longerRow;
        // 400 characters must give the same height as 80, which shows the height is capped once
        // the subject fills two lines.
        longerRow.setCommit(commitAt(noon, QString(400, QChar(u'长'))));
        QCOMPARE(longerRow.heightForWidth(324), longRow.heightForWidth(324));
    }

    void activityRowsStackOnOneRail() {
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(8, 0, 8, 8);
        layout->setSpacing(0);
        const QList<QString> subjects{
            QStringLiteral("地图页加上风场粒子与图层开关，修正缩放时的抖动和飞线的颜色"),
            QStringLiteral("fix: cache version"), QStringLiteral("初始化")};
        for (qsizetype i = 0; i < subjects.size(); ++i) {
            auto *row = new TacticalActivityRow;
            // Each commit is 30 hours older than the one before: 0, 30 and 60 hours before noon.
            // Only the first row is flagged first and only the last is flagged last.
            row->setCommit(commitAt(noon.addSecs(-3600 * 30 * i), subjects.at(i)));
            row->setFirst(i == 0);
            row->setLast(i == subjects.size() - 1);
            layout->addWidget(row);
        }
        // Zero spacing lets the rows touch, so the screenshot shows one continuous rail across the
        // three rows.
        holder->setFixedWidth(340);
        QVERIFY(showOnStage(holder, 0));
        saveShot(holder, QStringLiteral("activity-rows"));
        holder->window()->close();
    }

    void subCardModes_data() {
        QTest::addColumn<bool>("skeleton");
        QTest::addColumn<bool>("withCommit");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("placeholder");
        // Only a real commit outside skeleton mode shows the short hash in brackets. Every other
        // mode shows the "COMMIT" label as a placeholder and shimmers.
        QTest::newRow("commit") << false << true << QStringLiteral("[0123456]") << false;
        QTest::newRow("no commit") << false << false << QStringLiteral("COMMIT") << true;
        QTest::newRow("skeleton with commit") << true << true << QStringLiteral("COMMIT") << true;
        QTest::newRow("skeleton") << true << false << QStringLiteral("COMMIT") << true;
    }
    void subCardModes() {
        QFETCH(bool, skeleton);
        QFETCH(bool, withCommit);
        QFETCH(QString, label);
        QFETCH(bool, placeholder);
        auto *card = new TacticalCommitSubCard(m_gate);
        card->setSkeleton(skeleton);
        card->setCommit(withCommit ? std::optional<GitCommit>(commitAt(noon)) : std::nullopt);
        // The shimmer does not run before the card is shown, even in placeholder mode.
        QVERIFY(!card->isShimmering());
        QVERIFY(showOnStage(card));
        QCOMPARE(card->label(), label);
        QCOMPARE(card->isPlaceholder(), placeholder);
        QCOMPARE(card->isShimmering(), placeholder);
        // Waits for the phase to move above −0.4, the value that the shimmerStops rows in
        // TacticalShapesTest treat as "before the bar".
        if (placeholder) QTRY_VERIFY(card->shimmerPhase() > -0.4);
        saveShot(card, QStringLiteral("subcard-") + QTest::currentDataTag());
        // Hiding the window stops the shimmer.
        card->window()->hide();
        QVERIFY(!card->isShimmering());
        card->window()->close();
    }
};

QTEST_MAIN(TacticalRowsTest)
#include "TacticalRowsTest.moc"
