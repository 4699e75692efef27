/*
 * Draws one frameless-window control as a small disc. Its fill depends on whether the window is
 * active or the pointer is over it, and a close, minimise or zoom mark fades in with the hover
 * helper's progress. m_hover supplies both the hovering flag and the fade value, and activation
 * changes arrive through event().
 */
#include "WindowControlButton.h"

#include "Theme/HalvexTheme.h"
#include "Views/Kit/TacticalHoverCursorModifier.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// Gives each kind its accessible name and tooltip. The trailing returns only cover enum values
// outside the listed cases.
QString nameOf(WindowControlButton::Kind kind) {
    switch (kind) {
    case WindowControlButton::Kind::close:
        return QStringLiteral("关闭");
    case WindowControlButton::Kind::minimize:
        return QStringLiteral("最小化");
    case WindowControlButton::Kind::zoom:
        return QStringLiteral("缩放");
    }
    return {};
}

QColor colourOf(WindowControlButton::Kind kind) {
    switch (kind) {
    case WindowControlButton::Kind::close:
        return {255, 95, 87};
    case WindowControlButton::Kind::minimize:
        return {254, 188, 46};
    case WindowControlButton::Kind::zoom:
        return {40, 200, 64};
    }
    return {};
}
} // namespace

WindowControlButton::WindowControlButton(Kind kind, QWidget *parent)
    : QAbstractButton(parent), m_kind(kind), m_hover(new TacticalHoverCursorModifier(this)) {
    setFixedSize(diameter, diameter);
    // NoFocus keeps a click on the control from taking the keyboard focus away from the page.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(nameOf(kind));
    setToolTip(nameOf(kind));
}

bool WindowControlButton::event(QEvent *event) {
    // The disc colour follows isActiveWindow, so a repaint is requested whenever the window gains
    // or loses activation.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) update();
    return QAbstractButton::event(event);
}

void WindowControlButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool lit = isActiveWindow() || m_hover->hovering();
    painter.setBrush(lit ? colourOf(m_kind) : HalvexToken::white(0.18));
    painter.setPen(QPen(HalvexToken::black(0.25), 0.5));
    painter.drawEllipse(disc);
    // With no hover progress, the plain disc is all that is drawn.
    if (m_hover->progress() <= 0) return;
    // The mark, dark on the colour, as on the buttons this replaces.
    painter.setPen(QPen(HalvexToken::black(0.55 * m_hover->progress()), 1.2, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = disc.center();
    // With diameter 12, r is 2.64, so the close cross spans about 5.3 points along each axis, and
    // the minus and plus bars reach 3.14 either side of the centre.
    const qreal r = diameter * 0.22;
    QPainterPath mark;
    if (m_kind == Kind::close) {
        mark.moveTo(c + QPointF(-r, -r));
        mark.lineTo(c + QPointF(r, r));
        mark.moveTo(c + QPointF(-r, r));
        mark.lineTo(c + QPointF(r, -r));
    } else {
        mark.moveTo(c + QPointF(-r - 0.5, 0));
        mark.lineTo(c + QPointF(r + 0.5, 0));
        if (m_kind == Kind::zoom) {
            mark.moveTo(c + QPointF(0, -r - 0.5));
            mark.lineTo(c + QPointF(0, r + 0.5));
        }
    }
    painter.drawPath(mark);
}
