/*
 * Paints the card in three layers: the ultra-thin material, the glass fill, then a hairline
 * border.
 */
#include "LauncherGlassCard.h"

#include "Theme/HalvexTheme.h"
#include "Views/Kit/VisualEffectView.h"

#include <QPainter>
#include <QPainterPath>

LauncherGlassCard::LauncherGlassCard(QWidget *parent) : QWidget(parent) {}

QColor LauncherGlassCard::fill() {
    return QColor(20, 23, 29, qRound(0.82 * 255));
}

void LauncherGlassCard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    VisualEffectView::paint(painter, shape, VisualEffectView::Material::UltraThin);
    painter.fillPath(shape, fill());
    QPainterPath border;
    // The inset of 0.25 is half the 0.5 pen, so the whole stroke lands inside the widget; the
    // radius shrinks by the same amount to stay concentric with the fill.
    border.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), radius - 0.25, radius - 0.25);
    painter.setPen(QPen(HalvexToken::borderHairline(), 0.5));
    painter.drawPath(border);
}
