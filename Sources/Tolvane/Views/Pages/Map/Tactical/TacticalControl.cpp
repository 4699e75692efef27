/*
 * Implements the heads-up button base, in which clicks, hover tracking and painting all work on
 * the visual rectangle left inside glowMargin on every side. paintEvent draws the subclass's
 * paintContent straight onto the widget when there is neither press scaling nor hover brightening.
 * Otherwise it paints into a premultiplied layer at the device pixel ratio, brightens that layer
 * and draws it through applyPress, so the whole label changes together. Pointer moves, enters and
 * leaves update m_pointerInside, which emits pointerInsideChanged only when the value changes.
 */
#include "TacticalControl.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Adds `amount` to every colour channel without changing coverage (premultiplied pixels), so
// the whole label brightens: fills, strokes, glows and icons alike.
void brightenLayer(QImage &image, qreal amount) {
    // For example, amount 0.1 gives add 26. A pixel with alpha 128 is then lifted by 26 * 128 /
    // 255 = 13 on each channel.
    const int add = qRound(amount * 255);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            // Fully transparent pixels, such as the empty glow margin, stay transparent.
            if (alpha == 0) continue;
            const int lift = add * alpha / 255;
            // Capping each channel at alpha keeps the pixel a valid premultiplied value.
            line[x] = qRgba(qMin(qRed(pixel) + lift, alpha), qMin(qGreen(pixel) + lift, alpha),
                            qMin(qBlue(pixel) + lift, alpha), alpha);
        }
    }
}
} // namespace

TacticalControl::TacticalControl(Feedback feedback, QWidget *parent, int glowMargin)
    : TacticalButton(parent, feedback), m_glowMargin(glowMargin) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void TacticalControl::setReactsToClicks(bool reacts) {
    if (m_reactsToClicks == reacts) return;
    m_reactsToClicks = reacts;
    // A press already in progress is dropped, so the button no longer stays drawn down.
    if (!reacts && isDown()) setDown(false);
    update();
}

QRect TacticalControl::visualRect() const {
    // For example, a 22×22 visual size with margin 4 makes a 30×30 widget whose visual rectangle
    // is (4, 4, 22, 22).
    return rect().marginsRemoved(QMargins(m_glowMargin, m_glowMargin, m_glowMargin, m_glowMargin));
}

QSize TacticalControl::sizeHint() const {
    return visualSize() + QSize(2 * m_glowMargin, 2 * m_glowMargin);
}

void TacticalControl::paintEvent(QPaintEvent *) {
    const QRectF visual = visualRect();
    const qreal scale = pressScale();
    const qreal brightness = hoverBrightness();
    // When there is no feedback to apply, no layer is needed.
    if (qFuzzyCompare(scale, 1.0) && brightness <= 0) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintContent(painter, visual);
        return;
    }
    // The feedback applies to the whole drawn label, so it is drawn into a layer first.
    const qreal ratio = devicePixelRatioF();
    // The layer is sized in device pixels, so the label stays sharp on high-density screens.
    QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        paintContent(layerPainter, visual);
    }
    if (brightness > 0) brightenLayer(layer, brightness);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The press transform is set before the layer is drawn, so fills, glows and icons all scale as
    // one image.
    applyPress(painter, visual);
    painter.drawImage(QPointF(0, 0), layer);
}

bool TacticalControl::hitButton(const QPoint &pos) const {
    // Points in the glow margin miss, and nothing hits while clicks are switched off.
    return m_reactsToClicks && visualRect().contains(pos);
}

void TacticalControl::mousePressEvent(QMouseEvent *event) {
    // An ignored press propagates to the parent widget, so clicks in the margin reach what lies
    // under it.
    if (!hitButton(event->position().toPoint())) {
        event->ignore();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void TacticalControl::mouseMoveEvent(QMouseEvent *event) {
    // Mouse tracking, switched on in the constructor, delivers moves without a held button. The
    // state follows the visual rectangle, not the whole widget.
    setPointerInside(visualRect().contains(event->position().toPoint()));
    QAbstractButton::mouseMoveEvent(event);
}

void TacticalControl::enterEvent(QEnterEvent *event) {
    setPointerInside(visualRect().contains(event->position().toPoint()));
    QAbstractButton::enterEvent(event);
}

void TacticalControl::leaveEvent(QEvent *event) {
    setPointerInside(false);
    QAbstractButton::leaveEvent(event);
}

void TacticalControl::setPointerInside(bool inside) {
    if (m_pointerInside == inside) return;
    m_pointerInside = inside;
    Q_EMIT pointerInsideChanged(inside);
}
