/*
 * A button base that paints through paintButton and reacts only inside its visual rect, which is
 * the widget rect minus the glow margin on every side. With HoverAndPress feedback, two animations
 * drive a press scale (0.97 over 80 ms) and a hover brightness lift (0.08 over 120 ms), and each
 * repaint reads their current values. Hover is tracked by hand from mouse positions, so the margin
 * never counts.
 */
#include "TacticalControl.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr qreal pressedScale = 0.97;
constexpr qreal hoverBrightness = 0.08;

QVariantAnimation *feedbackAnimation(QObject *parent, int durationMs, qreal start) {
    auto *animation = new QVariantAnimation(parent);
    animation->setDuration(durationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(start);
    // Start equals end, so the animation stays idle until animateTo gives it a target.
    animation->setEndValue(start);
    return animation;
}

void animateTo(QVariantAnimation *animation, qreal current, qreal target) {
    animation->stop();
    // Starting from the current value lets a release during the press shrink turn back smoothly
    // instead of jumping.
    animation->setStartValue(current);
    animation->setEndValue(target);
    animation->start();
}

// Adds `amount` to every colour channel without changing coverage (premultiplied pixels).
void brighten(QImage &image, qreal amount) {
    const int add = qRound(amount * 255);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            if (alpha == 0) continue;
            // Pixels are premultiplied, so the lift is scaled by alpha and capped at alpha. With
            // an amount of 0.08, add is 20, and a pixel with alpha 128 gains 20*128/255 = 10 on
            // each channel, none above 128.
            const int lift = add * alpha / 255;
            line[x] = qRgba(qMin(qRed(pixel) + lift, alpha), qMin(qGreen(pixel) + lift, alpha),
                            qMin(qBlue(pixel) + lift, alpha), alpha);
        }
    }
}
} // namespace

TacticalControl::TacticalControl(Feedback feedback, QWidget *parent, int glowMargin)
    : QAbstractButton(parent), m_feedback(feedback), m_glowMargin(glowMargin) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // Qt's hover handling would use the whole widget rect, so mouse tracking plus the handlers
    // below measure hover against the visual rect instead.
    setAttribute(Qt::WA_Hover, false);
    if (m_feedback == Feedback::HoverAndPress) {
        m_pressAnimation = feedbackAnimation(this, 80, 1);
        m_hoverAnimation = feedbackAnimation(this, 120, 0);
        connect(m_pressAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_pressScale = value.toReal();
            update();
        });
        connect(m_hoverAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_brightness = value.toReal();
            update();
        });
        connect(this, &QAbstractButton::pressed, this,
                [this] { animateTo(m_pressAnimation, m_pressScale, pressedScale); });
        connect(this, &QAbstractButton::released, this,
                [this] { animateTo(m_pressAnimation, m_pressScale, 1); });
    }
}

void TacticalControl::setReactsToClicks(bool reacts) {
    if (m_reactsToClicks == reacts) return;
    m_reactsToClicks = reacts;
    // Dropping the down state keeps a control that stopped reacting mid-press from staying
    // pressed.
    if (!reacts && isDown()) setDown(false);
    syncCursor();
    update();
}

QRect TacticalControl::visualRect() const {
    return rect().marginsRemoved(QMargins(m_glowMargin, m_glowMargin, m_glowMargin, m_glowMargin));
}

QSize TacticalControl::sizeHint() const {
    return visualSize() + QSize(2 * m_glowMargin, 2 * m_glowMargin);
}

void TacticalControl::paintEvent(QPaintEvent *) {
    const QRectF visual = visualRect();
    // With no scale and no lift, the button paints straight onto the widget and skips the
    // offscreen layer.
    const bool plainPaint = qFuzzyCompare(m_pressScale, 1.0) && m_brightness <= 0;
    if (plainPaint) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintButton(painter, visual);
        return;
    }
    // Feedback applies to the whole drawn label, so it is drawn into a layer first.
    const qreal ratio = devicePixelRatioF();
    QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        paintButton(layerPainter, visual);
    }
    if (m_brightness > 0) brighten(layer, m_brightness);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaling about the visual rect's centre keeps the button in place while it shrinks; at 0.97,
    // a 40-point-wide visual rect loses 0.6 on each side.
    painter.translate(visual.center());
    painter.scale(m_pressScale, m_pressScale);
    painter.translate(-visual.center());
    painter.drawImage(QPointF(0, 0), layer);
}

bool TacticalControl::hitButton(const QPoint &pos) const {
    // QAbstractButton asks hitButton whether a press or release counts, so the glow margin never
    // counts, and nothing counts while the control does not react.
    return m_reactsToClicks && visualRect().contains(pos);
}

void TacticalControl::mousePressEvent(QMouseEvent *event) {
    if (!hitButton(event->position().toPoint())) {
        // Ignoring the press passes it on to the parent widget.
        event->ignore();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void TacticalControl::mouseMoveEvent(QMouseEvent *event) {
    setHovering(visualRect().contains(event->position().toPoint()));
    QAbstractButton::mouseMoveEvent(event);
}

void TacticalControl::enterEvent(QEnterEvent *event) {
    setHovering(visualRect().contains(event->position().toPoint()));
    QAbstractButton::enterEvent(event);
}

void TacticalControl::leaveEvent(QEvent *event) {
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

void TacticalControl::changeEvent(QEvent *event) {
    // A disabled widget gets no further mouse moves to end its hover, so disabling clears the
    // hover here, fading the lift and resetting the cursor.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) setHovering(false);
    QAbstractButton::changeEvent(event);
}

void TacticalControl::setHovering(bool hovering) {
    if (m_hovering == hovering) return;
    m_hovering = hovering;
    // Only HoverAndPress creates the animation, but every mode still tracks hovering and emits
    // pointerInsideChanged.
    if (m_hoverAnimation) animateTo(m_hoverAnimation, m_brightness, hovering ? hoverBrightness : 0);
    syncCursor();
    Q_EMIT pointerInsideChanged(hovering);
}

void TacticalControl::syncCursor() {
    if (m_feedback == Feedback::HoverAndPress && m_hovering && m_reactsToClicks)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}
