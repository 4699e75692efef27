/*
 * Tests AutoScrollMotion, which turns a clock reading into the next offset through tick(offset,
 * overflow) and returns no value when nothing should move, and DarkFadeScroll, which hosts a
 * content widget, runs that motion while shown, pauses it on user input, scrolls areas into view
 * and fades its far edge. A FakeAutoScrollClock is set or advanced by hand, and tickAutoScroll
 * drives a step directly, so no timer or real time is involved. The numbers below follow a speed
 * of 24 points per second, steps capped at 0.08 seconds' worth and a four-second pause after
 * interaction.
 */
#include "FakeAutoScrollClock.h"
#include "Services/MotionGate.h"
#include "Views/Kit/AutoScrollMotion.h"
#include "Views/Kit/DarkFadeScroll.h"

#include <QCursor>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
// A column of fixed height, like a list taller (or shorter) than its viewport.
QWidget *columnOf(int height) {
    // Zero margins make the content exactly as tall as the fixed block; setContent receives the
    // widget.
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *block = new QWidget;
    block->setFixedHeight(height);
    layout->addWidget(block);
    return content;
}
} // namespace

class AutoScrollTest : public QObject {
    Q_OBJECT
    MotionGate m_gate;

  private Q_SLOTS:
    // The lists creep only while the pointer is elsewhere: it starts off every window.
    void initTestCase() { QCursor::setPos(-1000, -1000); }
    void creepsAtSpeedWithCappedSteps_data();
    void creepsAtSpeedWithCappedSteps();
    void smallOverflowNeverMovesNorHolds_data();
    void smallOverflowNeverMovesNorHolds();
    void interactionPausesForFourSecondsAndFirstStepIsCapped();
    void holdsAtEndThenJumpsToTopAndWaits();
    void clockGoingBackwardsMovesNothing();
    void scrollWidgetCreepsWhileShownAndStopsWhenHidden();
    void wheelAndClickInsidePauseTheCreep();
    void pointerAndHoldStopTheCreep_data();
    void pointerAndHoldStopTheCreep();
    void revealScrollsTheLeastIntoTheSharpPart_data();
    void revealScrollsTheLeastIntoTheSharpPart();
    void horizontalNeverAutoScrolls();
    void documentTakesViewportWidthAndFittingHeight();
    void farEdgeFadesOut();
};

// The expected offset is 24 × min(elapsed, 0.08) past the starting offset of 10.
void AutoScrollTest::creepsAtSpeedWithCappedSteps_data() {
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<double>("expectedOffset");
    // One 30 Hz frame moves 24 / 30 = 0.8 points.
    QTest::newRow("one frame") << 1.0 / 30 << 24.0 / 30;
    QTest::newRow("exactly the cap") << 0.08 << 0.08 * 24;
    // 2.5 seconds is capped to 0.08, so the step is 1.92 points.
    QTest::newRow("stalled main thread") << 2.5 << 0.08 * 24;
}

void AutoScrollTest::creepsAtSpeedWithCappedSteps() {
    QFETCH(double, elapsed);
    QFETCH(double, expectedOffset);
    FakeAutoScrollClock clock;
    AutoScrollMotion motion(clock);
    motion.setSpeed(24);
    motion.start();
    clock.advance(elapsed);
    // Offset 10 with 300 points of overflow leaves plenty of room, so a value must come back.
    const auto next = motion.tick(10, 300);
    QVERIFY(next);
    QCOMPARE(*next, 10 + expectedOffset);
}

// Overflow up to 8 points never moves; the threshold lies between 8 and 8.5.
void AutoScrollTest::smallOverflowNeverMovesNorHolds_data() {
    QTest::addColumn<double>("overflow");
    QTest::addColumn<bool>("moves");
    QTest::newRow("content shorter than viewport") << -50.0 << false;
    QTest::newRow("no overflow") << 0.0 << false;
    QTest::newRow("4 points") << 4.0 << false;
    QTest::newRow("8 points") << 8.0 << false;
    QTest::newRow("8.5 points") << 8.5 << true;
}

void AutoScrollTest::smallOverflowNeverMovesNorHolds() {
    QFETCH(double, overflow);
    QFETCH(bool, moves);
    FakeAutoScrollClock clock;
    AutoScrollMotion motion(clock);
    motion.start();
    double offset = 0;
    bool moved = false;
    // 300 frames of 1/30 s make ten simulated seconds.
    for (int i = 0; i < 300; ++i) {
        clock.advance(1.0 / 30);
        if (const auto next = motion.tick(offset, overflow)) {
            moved = moved || *next != offset;
            offset = *next;
        }
        // In the rows that never move, the motion must also never start its hold at the end.
        if (!moves) QVERIFY(!motion.isHoldingAtEnd());
    }
    QCOMPARE(moved, moves);
}

void AutoScrollTest::interactionPausesForFourSecondsAndFirstStepIsCapped() {
    FakeAutoScrollClock clock;
    AutoScrollMotion motion(clock);
    motion.setSpeed(24);
    motion.start();
    // A first step 0.03 s after start moves, so the pause below comes from the interaction.
    clock.advance(0.03);
    QVERIFY(motion.tick(0, 500));
    motion.userInteracted();
    for (double t = 0; t < 3.95; t += 0.5) {
        clock.advance(0.5);
        // The fake clock starts at 1000, so the interaction happened at 1000.03 and ticks until
        // 1004.03 must move nothing.
        if (clock.now() < 1000.03 + 4.0) QVERIFY2(!motion.tick(0, 500), "moved while paused");
    }
    // Just past the pause, the step is capped to 0.08 × 24 = 1.92 points rather than covering the
    // four paused seconds.
    clock.set(1000.03 + 4.0 + 0.01);
    const auto first = motion.tick(0, 500);
    QVERIFY(first);
    QCOMPARE(*first, 0.08 * 24);
}

void AutoScrollTest::holdsAtEndThenJumpsToTopAndWaits() {
    FakeAutoScrollClock clock;
    AutoScrollMotion motion(clock);
    motion.setSpeed(24);
    motion.start();
    const double overflow = 100;
    clock.advance(0.03);
    // Within half a point of the end: the hold starts, nothing moves.
    QVERIFY(!motion.tick(overflow - 0.4, overflow));
    QVERIFY(motion.isHoldingAtEnd());
    // 1.1 seconds into the hold it still holds.
    clock.advance(1.1);
    QVERIFY(!motion.tick(overflow - 0.4, overflow));
    QVERIFY(motion.isHoldingAtEnd());
    clock.advance(0.15);
    // At 1.25 seconds the hold is over: the offset jumps back to 0 and a pause begins.
    const auto jump = motion.tick(overflow - 0.4, overflow);
    QVERIFY(jump);
    QCOMPARE(*jump, 0.0);
    QVERIFY(!motion.isHoldingAtEnd());
    QVERIFY(motion.isPaused());
    // 0.6 seconds after the jump it still waits; by 0.75 seconds it creeps again with a capped
    // step.
    clock.advance(0.6);
    QVERIFY(!motion.tick(0, overflow));
    clock.advance(0.15);
    const auto creep = motion.tick(0, overflow);
    QVERIFY(creep);
    QVERIFY(*creep > 0 && *creep <= 0.08 * 24);
}

void AutoScrollTest::clockGoingBackwardsMovesNothing() {
    FakeAutoScrollClock clock;
    AutoScrollMotion motion(clock);
    motion.start();
    clock.advance(-5);
    // A clock that runs backwards returns the current offset, not an empty value, so the offset
    // stays at 20.
    const auto next = motion.tick(20, 300);
    QVERIFY(next);
    QCOMPARE(*next, 20.0);
}

void AutoScrollTest::scrollWidgetCreepsWhileShownAndStopsWhenHidden() {
    FakeAutoScrollClock clock;
    // Vertical, with the last 8 % fading, auto-scroll on and a speed of 24.
    DarkFadeScroll scroll(m_gate, DarkFadeScroll::Axis::Vertical, 0.92, true, 24);
    scroll.setClock(clock);
    scroll.setContent(columnOf(600));
    scroll.resize(240, 200);
    // Not ticking until shown.
    QVERIFY(!scroll.isTicking());
    scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroll));
    QVERIFY(scroll.isTicking());
    // Thirty frames of 1/30 s make one second, which gives 24 points.
    for (int i = 0; i < 30; ++i) {
        clock.advance(1.0 / 30);
        scroll.tickAutoScroll();
    }
    QVERIFY(qAbs(scroll.scrollOffset() - 24.0) < 0.01);
    QCOMPARE(scroll.verticalScrollBar()->value(), 24);
    scroll.hide();
    QVERIFY(!scroll.isTicking());
    // With auto-scroll switched off, showing again does not start the ticking.
    scroll.setAutoScroll(false);
    scroll.show();
    QVERIFY(!scroll.isTicking());
}

void AutoScrollTest::wheelAndClickInsidePauseTheCreep() {
    FakeAutoScrollClock clock;
    DarkFadeScroll scroll(m_gate, DarkFadeScroll::Axis::Vertical, 0.92, true, 24);
    scroll.setClock(clock);
    auto *content = columnOf(600);
    auto *button = new QPushButton(QStringLiteral("row"));
    content->layout()->addWidget(button);
    scroll.setContent(content);
    scroll.resize(240, 200);
    scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroll));

    // A click on a child of the content counts as interaction and pauses the creep.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(scroll.motion().isPaused());
    clock.advance(4.1);
    // The pause ends by the clock alone, with no tick in between.
    QVERIFY(!scroll.motion().isPaused());

    const QPoint centre = scroll.viewport()->rect().center();
    // A wheel delta of −120 scrolls one notch down, which moves the list away from 0.
    QWheelEvent wheel(centre, scroll.viewport()->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(scroll.viewport(), &wheel);
    QVERIFY(scroll.motion().isPaused());
    const int userOffset = scroll.verticalScrollBar()->value();
    QVERIFY(userOffset > 0);
    clock.advance(4.1);
    scroll.tickAutoScroll();
    // The creep goes on from where the user left the list.
    QVERIFY(scroll.scrollOffset() >= userOffset);
    QVERIFY(scroll.scrollOffset() <= userOffset + 0.08 * 24 + 0.001);
}

// The pointer resting on the list and the owner's hold each stop the creep; it runs again once
// neither stands.
void AutoScrollTest::pointerAndHoldStopTheCreep_data() {
    QTest::addColumn<bool>("pointer");
    QTest::addColumn<bool>("held");
    QTest::newRow("pointer over it") << true << false;
    QTest::newRow("held") << false << true;
    QTest::newRow("both") << true << true;
}

void AutoScrollTest::pointerAndHoldStopTheCreep() {
    QFETCH(bool, pointer);
    QFETCH(bool, held);
    FakeAutoScrollClock clock;
    DarkFadeScroll scroll(m_gate, DarkFadeScroll::Axis::Vertical, 0.92, true, 24);
    scroll.setClock(clock);
    scroll.setContent(columnOf(600));
    scroll.resize(240, 200);
    scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroll));
    QVERIFY(scroll.isTicking());
    // Sending the enter and leave events stands for the pointer resting on the list and going
    // away.
    const QPointF inside(20, 20);
    if (pointer) {
        QEnterEvent enter(inside, inside, scroll.mapToGlobal(inside));
        QApplication::sendEvent(&scroll, &enter);
    }
    scroll.setAutoScrollHeld(held);
    // Either the pointer or the hold is enough to stop the ticking.
    QVERIFY(!scroll.isTicking());
    if (pointer) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&scroll, &leave);
    }
    // After the pointer leaves, the ticking comes back only if the hold is off.
    QCOMPARE(scroll.isTicking(), !held);
    scroll.setAutoScrollHeld(false);
    QVERIFY(scroll.isTicking());
}

// A 600-point list in a 200-point frame whose last 8 % fade: the sharp part is 184 points.
void AutoScrollTest::revealScrollsTheLeastIntoTheSharpPart_data() {
    QTest::addColumn<qreal>("from");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<qreal>("to");
    // The view shows 100 to 284, and 150 to 190 already lies inside it.
    QTest::newRow("already sharp") << 100.0 << QRect(0, 150, 10, 40) << 100.0;
    QTest::newRow("above: its top at the top") << 300.0 << QRect(0, 120, 10, 40) << 120.0;
    // The area ends at 210; putting 210 at the fade's start, 184, needs an offset of 26.
    QTest::newRow("in the fade: its end at the fade") << 0.0 << QRect(0, 170, 10, 40) << 26.0;
    // 544 − 184 = 360.
    QTest::newRow("below: its end at the fade") << 0.0 << QRect(0, 500, 10, 44) << 360.0;
    // 300 points cannot fit within 184, so its top goes to the top.
    QTest::newRow("taller than the sharp part: its top") << 0.0 << QRect(0, 100, 10, 300) << 100.0;
    // The farthest offset is 600 − 200 = 400, however far the area reaches.
    QTest::newRow("past the end: as far as the list goes") << 0.0 << QRect(0, 590, 10, 40) << 400.0;
}

void AutoScrollTest::revealScrollsTheLeastIntoTheSharpPart() {
    QFETCH(qreal, from);
    QFETCH(QRect, area);
    QFETCH(qreal, to);
    // Auto-scroll is off, so the offset stays exactly where the test sets it.
    DarkFadeScroll scroll(m_gate, DarkFadeScroll::Axis::Vertical, 0.92, false, 24);
    scroll.setContent(columnOf(600));
    scroll.resize(240, 200);
    scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroll));
    scroll.setScrollOffset(from);
    scroll.reveal(area);
    QCOMPARE(scroll.scrollOffset(), to);
}

void AutoScrollTest::horizontalNeverAutoScrolls() {
    // Auto-scroll is asked for, yet a horizontal axis leaves it disabled.
    DarkFadeScroll scroll(m_gate, DarkFadeScroll::Axis::Horizontal, 0.92, true, 24);
    auto *content = new QWidget;
    content->setMinimumWidth(900);
    scroll.setContent(content);
    scroll.resize(200, 100);
    scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroll));
    QVERIFY(!scroll.isAutoScrollEnabled());
    QVERIFY(!scroll.isTicking());
    scroll.tickAutoScroll();
    QCOMPARE(scroll.horizontalScrollBar()->value(), 0);
    // Horizontally the content is given the viewport's height.
    QCOMPARE(content->height(), scroll.viewport()->height());
}

void AutoScrollTest::documentTakesViewportWidthAndFittingHeight() {
    DarkFadeScroll scroll(m_gate, DarkFadeScroll::Axis::Vertical, 0.88, false, 22);
    auto *content = columnOf(350);
    scroll.setContent(content);
    scroll.resize(300, 200);
    scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroll));
    QCOMPARE(content->width(), scroll.viewport()->width());
    QCOMPARE(content->height(), 350);
    // 350 points overflow the 200-point viewport, but with auto-scroll off it does not tick.
    QVERIFY(!scroll.isTicking());

    auto *empty = new QWidget;
    new QVBoxLayout(empty);
    empty->layout()->setContentsMargins(0, 0, 0, 0);
    scroll.setContent(empty);
    // Content whose layout holds nothing still gets a height of 1.
    QCOMPARE(empty->height(), 1);
}

void AutoScrollTest::farEdgeFadesOut() {
    // White content over a black backdrop: the brightness shows the content's opacity.
    QWidget backdrop;
    QPalette black;
    black.setColor(QPalette::Window, Qt::black);
    backdrop.setPalette(black);
    backdrop.setAutoFillBackground(true);
    backdrop.resize(100, 400);
    auto *scroll = new DarkFadeScroll(m_gate, DarkFadeScroll::Axis::Vertical, 0.92, false, 22, &backdrop);
    auto *content = columnOf(800);
    QPalette white;
    white.setColor(QPalette::Window, Qt::white);
    content->setPalette(white);
    scroll->setContent(content);
    content->setAutoFillBackground(true);
    scroll->setGeometry(0, 0, 100, 400);
    backdrop.show();
    QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
    const QImage image = backdrop.grab().toImage();
    // y is scaled from the 400-point height to the grabbed image's height, which differs when the
    // device pixel ratio is not 1.
    const auto opacityAt = [&](int y) {
        return qRed(image.pixel(50, int(y * image.height() / 400.0))) / 255.0;
    };
    // The top stays sharp; the last 32 points (1 − 0.92 of 400) fade out.
    QCOMPARE(opacityAt(0), 1.0);
    // 0.92 of 400 is 368, so 366 is still before the fade.
    QCOMPARE(opacityAt(366), 1.0);
    QVERIFY(opacityAt(376) > opacityAt(384));
    QVERIFY(opacityAt(384) > 0.25 && opacityAt(384) < 0.85);
    QVERIFY(opacityAt(384) > opacityAt(392));
    // Near the bottom edge almost nothing of the white shows.
    QVERIFY(opacityAt(399) < 0.1);
}

// QTEST_MAIN supplies main; the moc include is needed for the Q_OBJECT class in this file.
QTEST_MAIN(AutoScrollTest)
#include "AutoScrollTest.moc"
