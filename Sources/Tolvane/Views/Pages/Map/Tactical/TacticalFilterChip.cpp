/*
 * Draws one filter chip as a rounded rectangle with centred monospaced text. It uses cyan tints
 * when selected and faint white and slate when not, while hover and press feedback come from
 * TacticalControl.
 */
#include "TacticalFilterChip.h"

#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QPainter>

using namespace TacticalHUD;

namespace {
const QFont &chipFont() {
    static const QFont font = TacticalDrawing::font(9, QFont::DemiBold, true);
    return font;
}
} // namespace

TacticalFilterChip::TacticalFilterChip(const QString &text, QWidget *parent)
    : TacticalControl(Feedback::HoverAndPress, parent) {
    setText(text);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TacticalFilterChip::setSelected(bool selected) {
    if (m_selected == selected) return;
    m_selected = selected;
    update();
}

QSize TacticalFilterChip::visualSize() const {
    // The width is the text width plus 12, 6 px on each side, rounded up; the height is fixed at
    // 18.
    return {qCeil(TacticalDrawing::textWidth(chipFont(), text()) + 12), 18};
}

void TacticalFilterChip::paintContent(QPainter &painter, const QRectF &visual) {
    QPainterPath shape;
    // The rectangle is inset by half of the 0.8 pen, so the stroke stays inside the visual
    // rectangle.
    shape.addRoundedRect(TacticalDrawing::insetForStroke(visual, 0.8), 3, 3);
    painter.fillPath(shape, m_selected ? at(iceCyan, 0.14) : at(white, 0.03));
    painter.strokePath(shape, QPen(m_selected ? at(iceCyan, 0.65) : at(slateBlue, 0.28), 0.8));
    TacticalDrawing::paintText(painter, visual, Qt::AlignCenter, chipFont(),
                               m_selected ? iceCyan : at(white, 0.42), text(), std::nullopt, false);
}
