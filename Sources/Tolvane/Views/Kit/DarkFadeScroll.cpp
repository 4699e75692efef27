/*
 * Wraps content in a scroll area whose viewport carries an opacity effect with a gradient mask for
 * the fade. relayoutDocument sizes the content to the viewport along one axis. A 33 ms precise
 * timer calls tickAutoScroll, which asks AutoScrollMotion for the next offset. syncAutoScrollTimer
 * alone decides whether the timer and an application-wide event filter run; every state change
 * calls it. m_exactOffset keeps the fractional position the integer scroll bar cannot hold.
 */
#include "DarkFadeScroll.h"

#include "Services/MotionGate.h"
#include "Views/Kit/AutoScrollClock.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

// The motion is first built on the system clock. Each timer tick counts a frame on the gate before
// stepping, and any change of the gate re-evaluates whether the creep may run.
DarkFadeScroll::DarkFadeScroll(MotionGate &gate, Axis axis, qreal fadeStart, bool autoScroll,
                               qreal autoScrollSpeed, QWidget *parent)
    : QScrollArea(parent), m_gate(gate), m_axis(axis), m_fadeStart(fadeStart), m_autoScroll(autoScroll),
      m_clock(&AutoScrollClock::system()), m_motion(std::make_unique<AutoScrollMotion>(*m_clock)),
      m_fade(new QGraphicsOpacityEffect(this)) {
    m_motion->setSpeed(autoScrollSpeed);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    m_fade->setOpacity(1.0);
    viewport()->setGraphicsEffect(m_fade);
    updateFade();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(tickMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_gate.countFrame();
        tickAutoScroll();
    });
    connect(&gate, &MotionGate::changed, this, &DarkFadeScroll::syncAutoScrollTimer);
}

// Clearing the flag makes the sync remove the application-wide filter and stop the timer before
// the object goes away.
DarkFadeScroll::~DarkFadeScroll() {
    m_autoScroll = false;
    syncAutoScrollTimer();
}

// The previous content is deleted later, not at once. Null leaves the area empty. New content
// starts at offset 0, and its layout requests are watched so its size follows its contents.
void DarkFadeScroll::setContent(QWidget *content) {
    if (QWidget *old = takeWidget()) old->deleteLater();
    if (!content) return;
    setWidget(content);
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
    m_exactOffset = 0;
    relayoutDocument();
    syncAutoScrollTimer();
}

// A horizontal axis disables the creep through isAutoScrollEnabled, so the timer is re-evaluated.
void DarkFadeScroll::setAxis(Axis axis) {
    if (axis == m_axis) return;
    m_axis = axis;
    updateFade();
    relayoutDocument();
    syncAutoScrollTimer();
}

void DarkFadeScroll::setFadeStart(qreal fadeStart) {
    if (qFuzzyCompare(fadeStart, m_fadeStart)) return;
    m_fadeStart = fadeStart;
    updateFade();
}

void DarkFadeScroll::setAutoScroll(bool autoScroll) {
    if (autoScroll == m_autoScroll) return;
    m_autoScroll = autoScroll;
    syncAutoScrollTimer();
}

void DarkFadeScroll::setAutoScrollHeld(bool held) {
    if (held == m_held) return;
    m_held = held;
    syncAutoScrollTimer();
}

void DarkFadeScroll::setAutoScrollSpeed(qreal pointsPerSecond) {
    m_motion->setSpeed(pointsPerSecond);
}

// The speed carries over to the new motion. If ticking, start makes steps count from the new
// clock's now rather than from 0.
void DarkFadeScroll::setClock(const AutoScrollClock &clock) {
    const double speed = m_motion->speed();
    m_clock = &clock;
    m_motion = std::make_unique<AutoScrollMotion>(clock);
    m_motion->setSpeed(speed);
    if (m_timer.isActive()) m_motion->start();
}

qreal DarkFadeScroll::scrollOffset() const {
    const QScrollBar *bar = m_axis == Axis::Vertical ? verticalScrollBar() : horizontalScrollBar();
    // The bar holds whole points; the creep's fraction survives as long as nobody else moved it.
    return std::lround(m_exactOffset) == bar->value() ? m_exactOffset : qreal(bar->value());
}

void DarkFadeScroll::setScrollOffset(qreal offset) {
    QScrollBar *bar = m_axis == Axis::Vertical ? verticalScrollBar() : horizontalScrollBar();
    m_exactOffset = offset;
    bar->setValue(int(std::lround(offset)));
}

// Example: viewport height 400 and fadeStart 0.75 give sharp = 300. An area from 350 to 420 at
// offset 0 ends past 300, so the offset becomes min(350, 120) = 120. An area above the offset is
// aligned to the top, and one taller than 300 gets its start. The result is clamped between 0 and
// the overflow.
void DarkFadeScroll::reveal(const QRect &area) {
    QWidget *document = widget();
    if (!document) return;
    relayoutDocument(); // the content may just have changed; measure what will show
    const bool vertical = m_axis == Axis::Vertical;
    const qreal extent = vertical ? viewport()->height() : viewport()->width();
    const qreal sharp = extent * qBound(0.0, m_fadeStart, 1.0);
    const qreal start = vertical ? area.top() : area.left();
    const qreal end = start + (vertical ? area.height() : area.width());
    qreal offset = scrollOffset();
    if (start < offset)
        offset = start;
    else if (end > offset + sharp)
        offset = std::min(start, end - sharp);
    const qreal overflow = (vertical ? document->height() : document->width()) - extent;
    offset = std::clamp(offset, 0.0, std::max(overflow, 0.0));
    if (offset != scrollOffset()) setScrollOffset(offset);
}

void DarkFadeScroll::tickAutoScroll() {
    QWidget *document = widget();
    if (!isAutoScrollEnabled() || !document) return;
    // Only vertical containers reach here, so the heights measure the overflow.
    const qreal overflow = document->height() - viewport()->height();
    if (const auto next = m_motion->tick(scrollOffset(), overflow)) setScrollOffset(*next);
}

// Skipped until the viewport has a real size. Vertical content takes the viewport's width and the
// height fitting that width; horizontal content takes its natural width and the viewport's height.
// Resizing only on change avoids needless resize events.
void DarkFadeScroll::relayoutDocument() {
    QWidget *document = widget();
    const QSize clip = viewport()->size();
    if (!document || clip.width() <= 0 || clip.height() <= 0) return;
    QSize size;
    if (m_axis == Axis::Vertical) {
        const int fitting = document->hasHeightForWidth() ? document->heightForWidth(clip.width())
                                                          : document->sizeHint().height();
        size = QSize(clip.width(), qMax(fitting, 1));
    } else {
        size = QSize(qMax(document->sizeHint().width(), 1), clip.height());
    }
    if (document->size() != size) document->resize(size);
}

void DarkFadeScroll::syncAutoScrollTimer() {
    // Paused while nobody can see it and under reduced motion, while the pointer rests on it and
    // while held; the list stays where it stood.
    const bool watching = isAutoScrollEnabled() && isVisible() && widget() && m_gate.allowsMotion();
    // The application filter is installed or removed only when this state flips, never twice.
    if (watching != m_watching) {
        m_watching = watching;
        // Clicks on the content's own controls never reach the viewport; watch them while the
        // creep may run, also while the pointer holds it, so a click's pause outlasts the hover.
        if (watching)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }
    // The pointer and the hold stop the timer but keep the application filter, so clicks still
    // register as interaction.
    const bool wanted = watching && !m_pointerInside && !m_held;
    // Returning when nothing changes keeps the motion's step clock and end hold intact.
    if (wanted == m_timer.isActive()) return;
    if (wanted) {
        m_motion->start();
        m_timer.start();
    } else {
        m_timer.stop();
        m_motion->stop();
    }
}

void DarkFadeScroll::updateFade() {
    const bool vertical = m_axis == Axis::Vertical;
    // In object-bounding mode the gradient spans the viewport from 0 to 1. With fadeStart 0.75,
    // the content is opaque up to three quarters and then fades linearly to transparent at the far
    // edge.
    QLinearGradient mask(0, 0, vertical ? 0 : 1, vertical ? 1 : 0);
    mask.setCoordinateMode(QGradient::ObjectBoundingMode);
    mask.setColorAt(0, Qt::black);
    mask.setColorAt(qBound(0.0, m_fadeStart, 1.0), Qt::black);
    mask.setColorAt(1, Qt::transparent);
    m_fade->setOpacityMask(mask);
}

void DarkFadeScroll::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    relayoutDocument();
}

void DarkFadeScroll::showEvent(QShowEvent *event) {
    QScrollArea::showEvent(event);
    relayoutDocument();
    syncAutoScrollTimer();
}

void DarkFadeScroll::hideEvent(QHideEvent *event) {
    QScrollArea::hideEvent(event);
    m_pointerInside = false; // no leave comes for a hidden widget; a new show brings a new enter
    syncAutoScrollTimer();
}

void DarkFadeScroll::enterEvent(QEnterEvent *event) {
    QScrollArea::enterEvent(event);
    m_pointerInside = true;
    syncAutoScrollTimer();
}

void DarkFadeScroll::leaveEvent(QEvent *event) {
    QScrollArea::leaveEvent(event);
    m_pointerInside = false;
    syncAutoScrollTimer();
}

void DarkFadeScroll::wheelEvent(QWheelEvent *event) {
    if (m_axis == Axis::Horizontal) {
        // A plain vertical wheel scrolls a horizontal strip sideways.
        QCoreApplication::sendEvent(horizontalScrollBar(), event);
        return;
    }
    QScrollArea::wheelEvent(event);
}

// Receives both the content's events and, while watching, every event in the application. A wheel
// turn or press on this area or any widget inside it starts the 4 s pause. Nothing is consumed.
bool DarkFadeScroll::eventFilter(QObject *watched, QEvent *event) {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) relayoutDocument();
    if ((event->type() == QEvent::Wheel || event->type() == QEvent::MouseButtonPress) &&
        watched->isWidgetType()) {
        auto *target = static_cast<QWidget *>(watched);
        if (target == this || isAncestorOf(target)) m_motion->userInteracted();
    }
    return QScrollArea::eventFilter(watched, event);
}
