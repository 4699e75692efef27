/*
 * Draws an antialiased filled circle over its fixed diameter-square with no outline; setColor()
 * skips the repaint when the colour is unchanged.
 */
#include "StatusDot.h"

#include <QPainter>

StatusDot::StatusDot(int diameter, const QColor &color, QWidget *parent) : QWidget(parent), m_color(color) {
    setFixedSize(diameter, diameter);
}

void StatusDot::setColor(const QColor &color) {
    if (color == m_color) return;
    m_color = color;
    update();
}

void StatusDot::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawEllipse(QRectF(rect()));
}
