/*
 * A toolbar control showing an icon and a title on a dark chamfered plate. The title is the button
 * text and also sets the accessible name and the width. visualSize and paintContent use the same
 * font and icon size, so the plate fits what is drawn.
 */
#include "TacticalToolbarButton.h"

#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QPainter>

using namespace TacticalHUD;

namespace {
constexpr qreal sidePadding = 10;
constexpr qreal spacing = 5;

const QFont &textFont() {
    static const QFont font = TacticalDrawing::font(10, QFont::DemiBold);
    return font;
}
} // namespace

TacticalToolbarButton::TacticalToolbarButton(const QString &symbol, const QString &title, QWidget *parent)
    : TacticalControl(Feedback::HoverAndPress, parent), m_symbol(symbol) {
    setTitle(title);
    setToolTip(title);
}

void TacticalToolbarButton::setTitle(const QString &title) {
    // Repeating the current title does nothing. With an empty title, the constructor's call also
    // returns here and leaves the accessible name unset.
    if (title == text()) return;
    setText(title);
    setAccessibleName(title);
    updateGeometry();
    update();
}

QSize TacticalToolbarButton::visualSize() const {
    return {qCeil(2 * sidePadding + TacticalDrawing::symbolSide(9) + spacing +
                  TacticalDrawing::textWidth(textFont(), text())),
            26};
}

void TacticalToolbarButton::paintContent(QPainter &painter, const QRectF &visual) {
    const QPainterPath shape = ChamferedRectangle{4}.path(visual);
    painter.fillPath(shape, at(black, 0.32));
    QLinearGradient outline(visual.topLeft(), visual.bottomRight());
    outline.setColorAt(0, at(slateBlue, 0.7));
    outline.setColorAt(1, at(iceCyan, 0.28));
    painter.strokePath(shape, QPen(QBrush(outline), 0.9));
    const qreal side = TacticalDrawing::symbolSide(9);
    // When disabled, icon and text drop to 55% of their alpha (text 0.92 × 0.55 ≈ 0.51), while the
    // plate and outline stay unchanged.
    const qreal opacity = isEnabled() ? 1 : 0.55;
    qreal x = visual.left() + sidePadding;
    TacticalDrawing::paintSymbol(painter, m_symbol, QRectF(x, visual.top(), side, visual.height()), 9,
                                 QFont::DemiBold, at(white, 0.88 * opacity));
    x += side + spacing;
    TacticalDrawing::paintText(painter, QRectF(x, visual.top(), visual.right() - x, visual.height()),
                               Qt::AlignLeft | Qt::AlignVCenter, textFont(), at(white, 0.92 * opacity),
                               text(), std::nullopt, false);
}
