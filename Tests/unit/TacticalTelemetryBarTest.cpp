/*
 * Checks the telemetry bar: the amber threshold for pending work, its fixed geometry, the
 * accessible summary of its counts, the refresh button's spinning while loading, and the rule that
 * unchanged counts do not repaint. A shared MotionGate is passed to every bar. Spinning is only
 * started by a change to loading while the bar is visible, and hiding the window stops it.
 */
#include "Views/Pages/Map/Tactical/TacticalTelemetryBar.h"
#include "Services/MotionGate.h"
#include "Views/Pages/Map/Tactical/TacticalRefreshButton.h"
#include "WidgetProbe.h"

#include <QSignalSpy>
#include <QTest>

class TacticalTelemetryBarTest : public QObject {
    Q_OBJECT
    MotionGate m_gate;

  private Q_SLOTS:
    void pendingCountTurnsAmberFromOne_data() {
        QTest::addColumn<int>("pending");
        QTest::addColumn<bool>("warns");
        // Amber starts at one pending item, and zero stays plain.
        QTest::newRow("none") << 0 << false;
        QTest::newRow("one") << 1 << true;
        QTest::newRow("many") << 12 << true;
    }
    void pendingCountTurnsAmberFromOne() {
        QFETCH(int, pending);
        QFETCH(bool, warns);
        TacticalTelemetryBar bar(m_gate);
        bar.setPendingCount(pending);
        QCOMPARE(bar.pendingWarns(), warns);
    }

    void barIsFixedAt280By44() {
        auto *bar = new TacticalTelemetryBar(m_gate);
        QVERIFY(showOnStage(bar));
        // The bar is fixed at 280×44 with a 26×26 refresh button.
        QCOMPARE(bar->size(), QSize(280, 44));
        QCOMPARE(bar->refreshButton()->size(), QSize(26, 26));
        // QRect::right() is left + width − 1, so 269 means the button ends 10 px before the bar's
        // right edge.
        QCOMPARE(bar->refreshButton()->geometry().right(), 280 - 10 - 1);
        bar->window()->close();
    }

    void countsShowInTheAccessibleSummary() {
        TacticalTelemetryBar bar(m_gate);
        bar.setProjectCount(12);
        bar.setActivityCount(40);
        bar.setPendingCount(3);
        // All three counts are joined into the accessible name, so a screen reader hears them
        // without the drawing.
        QCOMPARE(bar.accessibleName(), QStringLiteral("资料库 12，活动提交 40，待处理 3"));
    }

    void loadingPresentWhenTheBarAppearsDoesNotTurn() {
        auto *bar = new TacticalTelemetryBar(m_gate);
        // Loading is already set before the first show, so the arrows must not start turning. The
        // button still shows the syncing tooltip and ignores clicks.
        bar->setLoading(true);
        QVERIFY(showOnStage(bar));
        TacticalRefreshButton *refresh = bar->refreshButton();
        QVERIFY(!refresh->isSpinning());
        QCOMPARE(refresh->toolTip(), QStringLiteral("同步中…"));
        QVERIFY(!refresh->reactsToClicks());
        QSignalSpy refreshes(bar, &TacticalTelemetryBar::refreshRequested);
        // A click during loading must not emit refreshRequested.
        QTest::mouseClick(refresh, Qt::LeftButton);
        QCOMPARE(refreshes.count(), 0);
        bar->window()->close();
    }

    void aChangeToLoadingTurnsTheArrowsUntilItEnds() {
        auto *bar = new TacticalTelemetryBar(m_gate);
        QVERIFY(showOnStage(bar));
        TacticalRefreshButton *refresh = bar->refreshButton();
        QCOMPARE(refresh->toolTip(), QStringLiteral("刷新"));
        QSignalSpy refreshes(bar, &TacticalTelemetryBar::refreshRequested);
        QTest::mouseClick(refresh, Qt::LeftButton);
        QCOMPARE(refreshes.count(), 1);

        // Changing to loading while the bar is visible starts the spin, and the angle moves above
        // 0.
        bar->setLoading(true);
        QVERIFY(refresh->isSpinning());
        QTRY_VERIFY(refresh->spinDegrees() > 0);
        QCOMPARE(refresh->toolTip(), QStringLiteral("同步中…"));
        // Hidden, the arrows stop; shown again, they turn again.
        bar->window()->hide();
        QVERIFY(!refresh->isSpinning());
        bar->window()->show();
        QVERIFY(refresh->isSpinning());

        // When loading ends, the spin stops and the angle returns to 0. The tooltip and click
        // handling come back, so a second click makes a second request.
        bar->setLoading(false);
        QVERIFY(!refresh->isSpinning());
        QTRY_COMPARE(refresh->spinDegrees(), 0.0);
        QCOMPARE(refresh->toolTip(), QStringLiteral("刷新"));
        QTest::mouseClick(refresh, Qt::LeftButton);
        QCOMPARE(refreshes.count(), 2);
        bar->window()->close();
    }

    void unchangedCountsRepaintNothing() {
        auto *bar = new TacticalTelemetryBar(m_gate);
        bar->setProjectCount(5);
        QVERIFY(showOnStage(bar));
        PaintCounter paints(bar);
        // Each setter is called with the value the bar already holds (an activity count of 0, a
        // pending count of 0, not loading), so none of them may trigger a paint.
        bar->setProjectCount(5);
        bar->setActivityCount(0);
        bar->setPendingCount(0);
        bar->setLoading(false);
        // The 50 ms wait lets any stray update be delivered before the count is checked.
        QTest::qWait(50);
        QCOMPARE(paints.count(), 0);
        // A real change to the count repaints.
        bar->setProjectCount(6);
        QTRY_VERIFY(paints.count() > 0);
        saveShot(bar, QStringLiteral("telemetry"));
        bar->window()->close();
    }
};

QTEST_MAIN(TacticalTelemetryBarTest)
#include "TacticalTelemetryBarTest.moc"
