/*
 * Implements the button base: with HoverAndPress it creates a press style and a hover modifier as
 * children of the button, and with Plain it leaves both null, so the accessors fall back to scale
 * 1, brightness 0 and an unchanged colour. paintEvent() enables smooth rendering, applies the
 * press scale and then hands the painter to paintContent().
 */
#include "TacticalButton.h"

#include "Views/Kit/TacticalHoverCursorModifier.h"
#include "Views/Kit/TacticalPressableStyle.h"

#include <QPainter>

TacticalButton::TacticalButton(QWidget *parent, Feedback feedback) : QAbstractButton(parent) {
    // Tab focus only: clicking does not move the keyboard focus to the button.
    setFocusPolicy(Qt::TabFocus);
    if (feedback == Feedback::HoverAndPress) {
        m_press = new TacticalPressableStyle(this);
        m_hover = new TacticalHoverCursorModifier(this);
    }
}

qreal TacticalButton::pressScale() const {
    return m_press ? m_press->scale() : 1.0;
}

qreal TacticalButton::hoverBrightness() const {
    return m_hover ? m_hover->brightness() : 0.0;
}

QColor TacticalButton::brighten(const QColor &color) const {
    return m_hover ? m_hover->brighten(color) : color;
}

void TacticalButton::applyPress(QPainter &painter, const QRectF &rect) const {
    if (m_press) m_press->applyTo(painter, rect);
}

void TacticalButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QRectF bounds(rect());
    // The press transform must be set before paintContent() so everything the subclass draws
    // shrinks with it.
    applyPress(painter, bounds);
    paintContent(painter, bounds);
}
