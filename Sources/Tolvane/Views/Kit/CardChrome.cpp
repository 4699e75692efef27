#include "CardChrome.h"

#include "Theme/HalvexTheme.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal radius = 11;
}

CardChrome::CardChrome(QWidget *parent) : QWidget(parent) {
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(HalvexToken::shadowCard());
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 3);
    setGraphicsEffect(shadow);
}

void CardChrome::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(shape, HalvexTheme::contentBackgroundPure());
    // Stroked inside the edge.
    QPainterPath edge;
    edge.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.setPen(QPen(HalvexTheme::hairline(), 1));
    painter.drawPath(edge);
}
