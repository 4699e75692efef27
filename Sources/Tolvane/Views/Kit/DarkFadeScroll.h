#pragma once

#include "Views/Kit/AutoScrollMotion.h"

#include <QScrollArea>
#include <QTimer>
#include <memory>

class AutoScrollClock;
class MotionGate;
class QGraphicsOpacityEffect;

// A scroll container without scroll bars whose far edge fades out: the content is opaque up to
// `fadeStart` of the visible extent along the axis and fades to transparent at the end; the
// leading edge stays sharp. The content keeps the viewport's width (vertical) or height
// (horizontal) and its own natural extent along the axis (at least 1 point).
//
// With autoScroll on a vertical container the list creeps down on its own at autoScrollSpeed
// (see AutoScrollMotion), ticking 30 times a second while shown and while the motion gate allows
// motion (never under reduced motion; the user still scrolls by hand); a wheel turn or a click
// anywhere in it pauses the creep for 4 s, and the creep continues from wherever the user left
// the list. It also stands still while the pointer is over it (a row under the pointer must not
// slide away before the click) and while its owner holds it (a keyboard highlight that must stay
// in view). A horizontal container never auto-scrolls.
class DarkFadeScroll : public QScrollArea {
    Q_OBJECT
  public:
    enum class Axis { Vertical, Horizontal };
    static constexpr int tickMilliseconds = 33;

    // `gate` must outlive the list.
    DarkFadeScroll(MotionGate &gate, Axis axis, qreal fadeStart, bool autoScroll, qreal autoScrollSpeed,
                   QWidget *parent = nullptr);
    ~DarkFadeScroll() override;

    // Takes ownership of content, replacing (and deleting) the previous one.
    void setContent(QWidget *content);
    QWidget *content() const { return widget(); }

    void setAxis(Axis axis);
    Axis axis() const { return m_axis; }
    void setFadeStart(qreal fadeStart);
    qreal fadeStart() const { return m_fadeStart; }
    void setAutoScroll(bool autoScroll);
    bool autoScroll() const { return m_autoScroll; }
    void setAutoScrollSpeed(qreal pointsPerSecond);
    qreal autoScrollSpeed() const { return m_motion->speed(); }
    // Auto-scroll is on and the axis is vertical.
    bool isAutoScrollEnabled() const { return m_autoScroll && m_axis == Axis::Vertical; }
    bool isTicking() const { return m_timer.isActive(); }
    // Holds the creep where it stands until released; the owner's reason, beside the pointer's.
    void setAutoScrollHeld(bool held);
    bool isAutoScrollHeld() const { return m_held; }

    // The scroll position along the axis, with fractions kept between the creep's steps.
    qreal scrollOffset() const;
    void setScrollOffset(qreal offset);
    // Scrolls the least distance that puts `area` (in content coordinates) inside the sharp part
    // of the viewport, before the fade; an area taller than that part shows its start.
    void reveal(const QRect &area);
    const AutoScrollMotion &motion() const { return *m_motion; }

    // Replaces the clock (tests); the motion starts afresh on it.
    void setClock(const AutoScrollClock &clock);
    // One auto-scroll step; the ticker calls it.
    void tickAutoScroll();

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void relayoutDocument();
    void syncAutoScrollTimer();
    void updateFade();
    void applyAxis();

    MotionGate &m_gate;
    Axis m_axis;
    qreal m_fadeStart;
    bool m_autoScroll;
    const AutoScrollClock *m_clock;
    std::unique_ptr<AutoScrollMotion> m_motion;
    QTimer m_timer;
    qreal m_exactOffset = 0;
    bool m_held = false;
    bool m_watching = false;
    bool m_pointerInside = false;
    QGraphicsOpacityEffect *m_fade;
};
