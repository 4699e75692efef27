/*
 * Tests how continuous widget animations obey the process-wide MotionGate singleton. The gate has
 * four inputs: window seen, screen away, user away and reduced motion. Any of the three away
 * causes pauses loops, list creep and the clock. Reduced motion stops loops, pulses, shimmer and
 * creep at still frames but leaves the clock running. Because the singleton outlives each test,
 * init resets all four inputs first.
 */
#include "Services/MotionGate.h"
#include "FakeAutoScrollClock.h"
#include "Views/Kit/DarkFadeScroll.h"
#include "Views/Kit/TacticalLoopAnimation.h"
#include "Views/Pages/Map/HalvexSkeletonBlock.h"
#include "Views/Pages/Map/Tactical/TacticalPanelHeader.h"
#include "Views/Pages/Map/Tactical/TacticalSearchClockBar.h"

#include <QCursor>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// The widgets' continuous animations follow the program's motion gate: nothing moves while
// nobody can see the window, and under reduced motion they hold still frames, the clock excepted.
class MotionGateTest : public QObject {
    Q_OBJECT
    MotionGate &gate() { return MotionGate::instance(); }

  private Q_SLOTS:
    // The list creeps only while the pointer is elsewhere: it starts off every window.
    void initTestCase() { QCursor::setPos(-1000, -1000); }

    // The gate is shared by every test, so state left by a previous test would otherwise leak into
    // the next one.
    void init() {
        gate().setWindowSeen(true);
        gate().setScreenAway(false);
        gate().setUserAway(false);
        gate().setReducedMotion(false);
    }

    void loopPausesUnseenAndResumesWhereItStood_data() {
        QTest::addColumn<int>("cause"); // 0 window unseen, 1 screen locked, 2 user away
        QTest::newRow("window unseen") << 0;
        QTest::newRow("screen locked") << 1;
        QTest::newRow("user away") << 2;
    }
    void loopPausesUnseenAndResumesWhereItStood() {
        QFETCH(int, cause);
        // Maps each data row's cause to the gate setter that hides, or un-hides, the window for
        // that cause.
        const auto hide = [this, cause](bool hidden) {
            if (cause == 0) gate().setWindowSeen(!hidden);
            if (cause == 1) gate().setScreenAway(hidden);
            if (cause == 2) gate().setUserAway(hidden);
        };
        QWidget owner;
        TacticalLoopAnimation loop(&owner, 10000);
        loop.setWanted(true);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QVERIFY(loop.isTicking());
        // The loop must have moved past 0.02 first; otherwise a restart from zero could not be
        // told apart from a resume.
        QTRY_VERIFY(loop.progress() > 0.02);
        hide(true);
        QVERIFY(!loop.isTicking());
        const qreal stood = loop.progress();
        hide(false);
        QVERIFY(loop.isTicking());
        // Resuming continues from the paused progress: it neither resets nor jumps ahead by more
        // than 0.02.
        QVERIFY(loop.progress() >= stood && loop.progress() < stood + 0.02);
    }

    void reducedMotionHoldsStillFrames() {
        auto *header = new TacticalPanelHeader;
        header->setRadarPulse(true);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(header);
        auto *block = new HalvexSkeletonBlock(120, 12);
        layout->addWidget(block);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(header->isPulsing() && block->isSweeping());

        QWidget owner;
        // Under reduced motion the loop's progress is held at this last argument, 0.25, as the
        // asserts below check.
        TacticalLoopAnimation loop(&owner, 1000, 0.25);
        QSignalSpy ticks(&loop, &TacticalLoopAnimation::ticked);
        loop.setWanted(true);
        owner.show();
        gate().setReducedMotion(true);
        QVERIFY(!loop.isTicking() && !header->isPulsing() && !block->isSweeping());
        QCOMPARE(loop.progress(), 0.25);
        // The last ticked signal also carries the still frame, so listeners redraw at 0.25 rather
        // than at the frame where motion stopped.
        QCOMPARE(ticks.last().first().toReal(), 0.25);
        // The shimmer's still frame is the plain block, its band outside.
        QCOMPARE(block->phase(), HalvexSkeletonBlock::phaseStart);

        gate().setReducedMotion(false);
        QVERIFY(loop.isTicking() && header->isPulsing() && block->isSweeping());
    }

    void listCreepsOnlyWhenMotionIsAllowedAndStillScrollsByHand() {
        FakeAutoScrollClock clock;
        DarkFadeScroll scroll(DarkFadeScroll::Axis::Vertical, 0.92, true, 24);
        scroll.setClock(clock);
        auto *content = new QWidget;
        content->setFixedHeight(600);
        scroll.setContent(content);
        scroll.resize(240, 200);
        scroll.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scroll));
        QVERIFY(scroll.isTicking());
        // Time comes from the fake clock, and a tick is run by hand after advancing it by 1/30 s,
        // so the creep happens deterministically.
        clock.advance(1.0 / 30);
        scroll.tickAutoScroll();
        const qreal crept = scroll.scrollOffset();
        QVERIFY(crept > 0);

        gate().setReducedMotion(true);
        QVERIFY(!scroll.isTicking());
        QCOMPARE(scroll.scrollOffset(), crept);
        // Hand scrolling must still work while automatic creep is stopped.
        scroll.verticalScrollBar()->setValue(120); // a wheel turn or a drag
        QCOMPARE(scroll.verticalScrollBar()->value(), 120);

        gate().setReducedMotion(false);
        gate().setWindowSeen(false);
        QVERIFY(!scroll.isTicking());
        gate().setWindowSeen(true);
        QVERIFY(scroll.isTicking());
        // When creep resumes, it starts from the hand-set offset of 120, not from the earlier
        // crept value.
        QCOMPARE(scroll.scrollOffset(), 120.0);
    }

    // Unlike the other animations, the clock keeps running under reduced motion and stops only
    // when the window is unseen.
    void clockTicksUnderReducedMotionButNotUnseen() {
        TacticalSearchClockBar bar;
        bar.resize(320, 40);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QVERIFY(bar.isClockRunning());
        gate().setReducedMotion(true);
        QVERIFY(bar.isClockRunning());
        gate().setWindowSeen(false);
        QVERIFY(!bar.isClockRunning());
        gate().setWindowSeen(true);
        QVERIFY(bar.isClockRunning());
    }
};

QTEST_MAIN(MotionGateTest)
#include "MotionGateTest.moc"
