/*
 * Fills its whole rectangle with one colour; the fixed height of 1 and the expanding width make it
 * span its layout row.
 */
#include "HairlineDivider.h"

#include <QPainter>

HairlineDivider::HairlineDivider(const QColor &color, QWidget *parent) : QWidget(parent), m_color(color) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void HairlineDivider::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}
