/*
 * Implements a button whose whole appearance comes from its Look function; it tracks hover itself
 * and repaints when hover or the look changes, so the Look always reads current state.
 */
#include "PaintedButton.h"

#include <QEnterEvent>
#include <QPainter>

PaintedButton::PaintedButton(const QString &accessibleName, Look look, QWidget *parent)
    : QAbstractButton(parent), m_look(std::move(look)) {
    setAccessibleName(accessibleName);
    // The accessible name doubles as the button's text, which a Look can draw through self.text().
    setText(accessibleName);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void PaintedButton::setLook(Look look) {
    m_look = std::move(look);
    update();
}

void PaintedButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // A null Look leaves the button blank.
    if (m_look) m_look(painter, QRectF(rect()), *this);
}

void PaintedButton::enterEvent(QEnterEvent *event) {
    QAbstractButton::enterEvent(event);
    m_hovered = true;
    update();
}

void PaintedButton::leaveEvent(QEvent *event) {
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
}

// The pointing hand shows only while enabled; a disabled button goes back to inheriting its
// parent's cursor.
void PaintedButton::changeEvent(QEvent *event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled())
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
    }
}
