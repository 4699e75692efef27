#include "TacticalButton.h"

#include <QPainter>

TacticalButton::TacticalButton(QWidget *parent)
    : QAbstractButton(parent), m_press(new TacticalPressableStyle(this)),
      m_hover(new TacticalHoverCursorModifier(this)) {
    setFocusPolicy(Qt::TabFocus);
}

void TacticalButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QRectF bounds(rect());
    m_press->applyTo(painter, bounds);
    paintContent(painter, bounds);
}
