/*
 * Draws the title bar of a list panel and drives its radar dot. The title, count badge, hatch
 * strip and bottom hairline are painted once into the m_static layer, keyed on title, count and
 * radar flag; only the dot is drawn live on every paint. The loop animation's ticks become m_pulse
 * through a there-and-back easing, and each tick repaints just dotArea(). The fold button is a
 * child widget placed on resize, and its clicks are forwarded as foldRequested.
 */
#include "TacticalPanelHeader.h"

#include "Views/Kit/TacticalLoopAnimation.h"
#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalFoldButton.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QEasingCurve>
#include <QPainter>

using namespace TacticalHUD;

namespace {
constexpr qreal sidePadding = 12;
constexpr qreal spacing = 8;
constexpr qreal dotSize = 6;
constexpr qreal badgeHeight = 18;
constexpr qreal badgePadding = 7;
constexpr qreal hatchWidth = 28;
constexpr qreal hatchHeight = 10;
// One swing takes 1.1 s; the loop covers there and back. Still, the dot glows halfway.
constexpr int pulseCycleMs = 2200;
constexpr qreal stillPulse = 0.25;

const QFont &titleFont() {
    static const QFont font = TacticalDrawing::font(11, QFont::DemiBold, false, 0.8);
    return font;
}
const QFont &countFont() {
    static const QFont font = TacticalDrawing::font(10, QFont::Bold, true);
    return font;
}
} // namespace

TacticalPanelHeader::TacticalPanelHeader(QWidget *parent)
    : QWidget(parent), m_fold(new TacticalFoldButton(this)),
      m_pulseLoop(new TacticalLoopAnimation(this, pulseCycleMs, stillPulse)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedHeight(headerHeight);
    connect(m_fold, &QAbstractButton::clicked, this, &TacticalPanelHeader::foldRequested);
    // Folds the loop's 0..1 progress into a triangle before easing: progress 0.25 and 0.75 both
    // give a swing of 0.5, and 0.5 gives 1, the far end.
    connect(m_pulseLoop, &TacticalLoopAnimation::ticked, this, [this](qreal progress) {
        static const QEasingCurve easing(QEasingCurve::InOutSine);
        const qreal swing = progress < 0.5 ? progress * 2 : 2 - progress * 2;
        m_pulse = easing.valueForProgress(swing);
        // Repaints only the dot's box, so the cached layer is not touched by the pulse.
        update(dotArea().toAlignedRect());
    });
}

void TacticalPanelHeader::setTitle(const QString &title) {
    if (m_title == title) return;
    m_title = title;
    setAccessibleName(title);
    update();
}

void TacticalPanelHeader::setCount(int count) {
    if (m_count == count) return;
    m_count = count;
    update();
}

void TacticalPanelHeader::setRadarPulse(bool radarPulse) {
    if (m_radarPulse == radarPulse) return;
    m_radarPulse = radarPulse;
    // Resets the swing so the dot starts from its rest size whether pulsing is switched on or off.
    m_pulse = 0;
    m_pulseLoop->setWanted(radarPulse);
    update();
}

bool TacticalPanelHeader::isPulsing() const {
    return m_pulseLoop->isTicking();
}

// A 24×24 box centred on the dot at (15, 18), so it spans (3, 6) to (27, 30). That leaves room for
// the widest glow: at m_pulse 1 the radius is 3.45 and the glow reaches 6.
QRectF TacticalPanelHeader::dotArea() const {
    const QPointF centre(sidePadding + dotSize / 2, headerHeight / 2.0);
    return QRectF(centre - QPointF(12, 12), QSizeF(24, 24));
}

void TacticalPanelHeader::resizeEvent(QResizeEvent *event) {
    const QSize button = m_fold->sizeHint();
    // Right-aligns the button sidePadding in from the edge. The vertical offset uses integer
    // division, so a 21 px tall button sits 7 px down.
    m_fold->setGeometry(int(width() - sidePadding) - button.width(), (headerHeight - button.height()) / 2,
                        button.width(), button.height());
    QWidget::resizeEvent(event);
}

void TacticalPanelHeader::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // m_pulse and the width are not part of the key.
    const quint64 key = qHashMulti(0, m_title, m_count, m_radarPulse);
    painter.drawPixmap(0, 0, m_static.pixmap(this, key, [this](QPainter &layer) {
        const qreal middle = headerHeight / 2.0;
        // The title moves right by the dot plus a gap (14 px) only when the radar dot is shown.
        qreal x = sidePadding + (m_radarPulse ? dotSize + spacing : 0);
        const qreal foldLeft = width() - sidePadding - m_fold->sizeHint().width();

        const QString count = QString::number(m_count);
        const qreal badgeWidth = TacticalDrawing::textWidth(countFont(), count) + 2 * badgePadding;
        // The title gets whatever is left after the badge, the hatch and four gaps. For example,
        // with foldLeft 248, x 26 and a 30 px badge, that is 248 − 8 − 26 − 30 − 8 − 28 − 8 = 140.
        // A long title is clipped to that width, and the room never goes below zero.
        const qreal titleRoom = foldLeft - spacing - x - badgeWidth - spacing - hatchWidth - spacing;
        const qreal titleWidth = qMin(TacticalDrawing::textWidth(titleFont(), m_title), qMax(0.0, titleRoom));
        TacticalDrawing::paintText(layer, QRectF(x, 0, titleWidth + 1, headerHeight),
                                   Qt::AlignLeft | Qt::AlignVCenter, titleFont(), at(white, 0.92), m_title);
        x += titleWidth + spacing;

        const QRectF badge(x, middle - badgeHeight / 2, badgeWidth, badgeHeight);
        const QPainterPath badgePath = ChamferedRectangle{4}.path(badge);
        layer.fillPath(badgePath, at(iceCyan, 0.12));
        layer.strokePath(badgePath, QPen(at(iceCyan, 0.45), 0.8));
        TacticalDrawing::paintText(layer, badge, Qt::AlignCenter, countFont(), iceCyan, count, std::nullopt,
                                   false);
        x += badgeWidth + spacing;

        layer.save();
        layer.setOpacity(0.7);
        layer.setPen(QPen(at(iceCyan, 0.18), 0.5));
        const qreal hatchTop = middle - hatchHeight / 2;
        // Draws a vertical line every 3 px from 0 to 27, which is ten lines.
        for (qreal lineX = 0; lineX <= hatchWidth; lineX += 3)
            layer.drawLine(QPointF(x + lineX, hatchTop), QPointF(x + lineX, hatchTop + hatchHeight));
        layer.restore();

        TacticalDrawing::paintHairline(layer, QRectF(0, headerHeight - 0.5, width(), 0.5),
                                       {clear, at(iceCyan, 0.25), clear});
    }));

    if (!m_radarPulse) return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(sidePadding + dotSize / 2, headerHeight / 2.0);
    // The radius grows from 3 at rest to 3.45 at the swing's far end, while the glow widens from 2
    // to 6.
    const qreal radius = dotSize / 2 * (1 + 0.15 * m_pulse);
    QPainterPath dot;
    dot.addEllipse(centre, radius, radius);
    TacticalDrawing::fillWithGlow(painter, dot, emerald, Glow(at(emerald, 0.9), 2 + 4 * m_pulse));
}
