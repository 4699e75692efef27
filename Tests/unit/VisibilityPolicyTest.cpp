/*
 * Checks that VisibilityPolicy sets MotionGate's seen and motion flags from three inputs: the
 * window's visibility, the screen lock and user idleness. Before each test, init builds fresh
 * fakes on a ManualDelayScheduler and starts the policy. Time therefore moves only when a test
 * calls advance, and any idle polling happens inside those calls. Each test sets a fake, advances
 * the clock, then reads the gate. Together the tests pin down the five-minute idle limit, how soon
 * an away or present user is noticed, and that nothing is polled while the window is hidden.
 */
#include "Services/VisibilityPolicy.h"
#include "FakeMotionSources.h"
#include "ManualDelayScheduler.h"
#include "Services/MotionGate.h"

#include <QTest>

// Registers WindowVisibility with the meta-type system so it can be a QTest data column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(WindowVisibility)

// Who can see the window, on a manual clock with fake window, lock and idle sources.
class VisibilityPolicyTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ManualDelayScheduler> m_clock;
    std::unique_ptr<FakeWindowVisibility> m_window;
    std::unique_ptr<FakeScreenLock> m_lock;
    std::unique_ptr<FakeUserActivity> m_activity;
    std::unique_ptr<MotionGate> m_gate;
    std::unique_ptr<VisibilityPolicy> m_policy;

    // One minute in milliseconds, the unit these tests pass to advance alongside the policy's poll
    // constants.
    static constexpr int minute = 60 * 1000;

  private Q_SLOTS:
    // QtTest calls init before every test function, so no clock time, lock state or idle state
    // carries over between tests. The clock is built before the idle fake that takes it, and the
    // policy is built last because it takes all the others. start comes only after every input
    // exists.
    void init() {
        m_clock = std::make_unique<ManualDelayScheduler>();
        m_window = std::make_unique<FakeWindowVisibility>();
        m_lock = std::make_unique<FakeScreenLock>();
        m_activity = std::make_unique<FakeUserActivity>(*m_clock);
        m_gate = std::make_unique<MotionGate>();
        m_policy = std::make_unique<VisibilityPolicy>(*m_window, *m_lock, *m_activity, *m_clock, *m_gate);
        m_policy->start();
    }

    void windowFacts_data() {
        QTest::addColumn<WindowVisibility>("visibility");
        QTest::addColumn<bool>("seen");
        QTest::newRow("shown") << WindowVisibility{} << true;
        // The row names give the meaning of the four flags, in order: mapped, minimised, fully
        // covered, on another desktop. A default-built value is a plain shown window.
        QTest::newRow("minimised") << WindowVisibility{true, true, false, false} << false;
        QTest::newRow("unmapped") << WindowVisibility{false, false, false, false} << false;
        QTest::newRow("fully covered") << WindowVisibility{true, false, true, false} << false;
        QTest::newRow("on another desktop") << WindowVisibility{true, false, false, true} << false;
    }
    void windowFacts() {
        QFETCH(WindowVisibility, visibility);
        QFETCH(bool, seen);
        m_window->set(visibility);
        // With the lock off and no idle time yet, the overall flag must follow the window flag
        // exactly.
        QCOMPARE(m_gate->windowSeen(), seen);
        QCOMPARE(m_gate->isSeen(), seen);
        // Back in view, everything runs again.
        m_window->set(WindowVisibility{});
        QVERIFY(m_gate->isSeen());
    }

    void lockedScreenStopsEverything() {
        QVERIFY(m_gate->allowsMotion());
        m_lock->setLocked(true);
        QVERIFY(!m_gate->isSeen() && !m_gate->allowsMotion());
        // Locking clears isSeen and allowsMotion but leaves windowSeen true: the lock is tracked
        // apart from the window's own visibility.
        QVERIFY(m_gate->windowSeen());
        m_lock->setLocked(false);
        QVERIFY(m_gate->isSeen());
    }

    void fiveIdleMinutesStopEverythingUntilTheUserIsBack() {
        // One second short of five idle minutes the window still counts as seen. The next second
        // crosses the limit.
        m_clock->advance(5 * minute - 1000);
        QVERIFY(m_gate->isSeen());
        m_clock->advance(1000);
        QVERIFY(m_gate->userAway());
        QVERIFY(!m_gate->isSeen());
        // Ten more idle minutes change nothing: only input brings the user back.
        m_clock->advance(10 * minute);
        QVERIFY(!m_gate->isSeen());
        // A key press anywhere: seen again within a second.
        m_activity->input();
        m_clock->advance(VisibilityPolicy::awayPollMs);
        QVERIFY(m_gate->isSeen());
        // The next five minutes count from that input.
        m_clock->advance(5 * minute - 2000);
        QVERIFY(m_gate->isSeen());
        m_clock->advance(2000);
        QVERIFY(!m_gate->isSeen());
    }

    // Input at minute 4 restarts the count, so minute 8 is only four idle minutes. One more minute
    // reaches the limit, and presentPollMaxMs is added because in this state the policy may notice
    // only at its next poll.
    void inputMeanwhilePostponesIdleness() {
        m_clock->advance(4 * minute);
        m_activity->input();
        m_clock->advance(4 * minute);
        QVERIFY(m_gate->isSeen());
        m_clock->advance(minute + VisibilityPolicy::presentPollMaxMs);
        QVERIFY(!m_gate->isSeen());
    }

    // A blanked screen counts as away even with no idle time, and it is noticed within one
    // present-state poll. Leaving that state needs both the unblanking and fresh input.
    void blankedScreenCountsAsAwayWithinHalfAMinute() {
        m_activity->setBlanked(true);
        m_clock->advance(VisibilityPolicy::presentPollMaxMs);
        QVERIFY(!m_gate->isSeen());
        m_activity->setBlanked(false);
        m_activity->input();
        m_clock->advance(VisibilityPolicy::awayPollMs);
        QVERIFY(m_gate->isSeen());
    }

    // While the window is minimised, half an hour passes with no idle reads and nothing left
    // waiting on the clock. Restoring it triggers exactly one immediate read, which finds the
    // input made just before.
    void nothingIsReadWhileTheWindowCannotBeSeen() {
        m_window->set(WindowVisibility{true, true, false, false});
        const int reads = m_activity->reads();
        m_clock->advance(30 * minute);
        QCOMPARE(m_activity->reads(), reads);
        QCOMPARE(m_clock->waiting(), 0);
        // Restored after half an hour of another program's work: read at once, and the user is there.
        m_activity->input();
        m_window->set(WindowVisibility{});
        QCOMPARE(m_activity->reads(), reads + 1);
        QVERIFY(m_gate->isSeen());
    }

    // Once idle time is reported unknown, the hide-and-show forces one read. After that an hour
    // brings no further reads, and the user is treated as present throughout.
    void unknownIdleTimeCountsAsPresentAndIsNotAskedAgain() {
        m_activity->setKnown(false);
        m_window->set(WindowVisibility{false, false, false, false});
        m_window->set(WindowVisibility{});
        const int reads = m_activity->reads();
        m_clock->advance(60 * minute);
        QCOMPARE(m_activity->reads(), reads);
        QVERIFY(m_gate->isSeen());
    }

    // Reduced motion clears allowsMotion while isSeen keeps following the window, so covering the
    // window still clears isSeen.
    void reducedMotionKeepsTheClockButNotTheMotion() {
        m_gate->setReducedMotion(true);
        QVERIFY(m_gate->isSeen());
        QVERIFY(!m_gate->allowsMotion());
        m_window->set(WindowVisibility{true, false, true, false});
        QVERIFY(!m_gate->isSeen());
    }
};

// Runs the tests under a QCoreApplication; the policy tests need no GUI application object.
QTEST_GUILESS_MAIN(VisibilityPolicyTest)
#include "VisibilityPolicyTest.moc"
