/*
 * Watches its widget's events and turns enter, leave and hide into one hovering state. Each change
 * swaps the cursor, restarts a 120 ms out-cubic animation from the current brightness toward 0.08
 * or 0, and emits hoveringChanged(). Every animation step stores the brightness and repaints the
 * widget, so painting code that calls brighten() follows the fade.
 */
#include "TacticalHoverCursorModifier.h"

#include <QEvent>
#include <QWidget>

TacticalHoverCursorModifier::TacticalHoverCursorModifier(QWidget *view) : QObject(view), m_view(view) {
    m_animation.setDuration(120);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_brightness = value.toReal();
        m_view->update();
    });
    // The filter sits on the widget itself, so its events reach eventFilter() before the widget
    // handles them.
    view->installEventFilter(this);
}

QColor TacticalHoverCursorModifier::brighten(const QColor &color) const {
    if (m_brightness <= 0) return color;
    // Each RGB component gains the brightness and stops at 1, alpha untouched: at full hover 0.5
    // becomes 0.58 and 0.95 becomes 1.0.
    const auto lift = [this](float component) { return qMin(1.0f, component + float(m_brightness)); };
    return QColor::fromRgbF(lift(color.redF()), lift(color.greenF()), lift(color.blueF()), color.alphaF());
}

// Hide counts as leaving, so hiding the widget also restores its cursor and fades out; the filter
// never swallows an event.
bool TacticalHoverCursorModifier::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_view) {
        if (event->type() == QEvent::Enter)
            setHovering(true);
        else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
            setHovering(false);
    }
    return QObject::eventFilter(watched, event);
}

void TacticalHoverCursorModifier::setHovering(bool hovering) {
    if (hovering == m_hovering) return;
    m_hovering = hovering;
    if (hovering) {
        // WA_SetCursor tells whether the widget had its own cursor; on leave that cursor returns,
        // otherwise unsetCursor() lets it inherit again.
        m_hadOwnCursor = m_view->testAttribute(Qt::WA_SetCursor);
        m_previousCursor = m_view->cursor();
        m_view->setCursor(Qt::PointingHandCursor);
        ++m_pushes;
    } else {
        if (m_hadOwnCursor)
            m_view->setCursor(m_previousCursor);
        else
            m_view->unsetCursor();
        ++m_pops;
    }
    // Restarting from the current brightness lets a leave mid-fade reverse from where it is,
    // without a jump.
    m_animation.stop();
    m_animation.setStartValue(m_brightness);
    m_animation.setEndValue(hovering ? hoverBrightness : 0.0);
    m_animation.start();
    Q_EMIT hoveringChanged(hovering);
}
