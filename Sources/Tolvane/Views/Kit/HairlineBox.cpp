/*
 * Fills a radius-6 rounded rectangle with the box's colour and outlines it with a 0.5-wide
 * hairline pen; the 0.25 inset on each side keeps that stroke inside the widget.
 */
#include "HairlineBox.h"

#include "Theme/HalvexTheme.h"

#include <QPainter>
#include <QPainterPath>

HairlineBox::HairlineBox(const QColor &fill, QWidget *parent) : QWidget(parent), m_fill(fill) {}

void HairlineBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 6, 6);
    painter.fillPath(shape, m_fill);
    painter.setPen(QPen(HalvexToken::borderHairline(), 0.5));
    painter.drawPath(shape);
}
