/*
 * Animates a scale between 1 and 0.97 over 80 ms on the button's pressed and released signals,
 * repainting it on each step; applyTo() turns that scale into a painter transform about the
 * rectangle's centre.
 */
#include "TacticalPressableStyle.h"

#include <QAbstractButton>
#include <QPainter>

TacticalPressableStyle::TacticalPressableStyle(QAbstractButton *button) : QObject(button), m_button(button) {
    m_animation.setDuration(80);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_scale = value.toReal();
        m_button->update();
    });
    connect(button, &QAbstractButton::pressed, this, [this] { animateTo(pressedScale); });
    connect(button, &QAbstractButton::released, this, [this] { animateTo(1.0); });
}

void TacticalPressableStyle::animateTo(qreal target) {
    m_animation.stop();
    // Starting from the current scale lets a quick release reverse a press mid-way without a jump.
    m_animation.setStartValue(m_scale);
    m_animation.setEndValue(target);
    m_animation.start();
}

void TacticalPressableStyle::applyTo(QPainter &painter, const QRectF &rect) const {
    // At scale 1 the painter is left untouched. Otherwise a point maps to centre + (point -
    // centre) * scale: in a 100 by 28 rectangle the corner (0, 0) lands at (1.5, 0.42).
    if (qFuzzyCompare(m_scale, 1.0)) return;
    const QPointF centre = rect.center();
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);
}
