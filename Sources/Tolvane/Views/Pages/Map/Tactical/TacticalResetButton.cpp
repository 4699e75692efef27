/*
 * Paints the toolbar's reset-view control as a chamfered dark plate with a gradient outline, a
 * viewfinder symbol and its label. The size is computed from the padding, the symbol's side, the
 * gap and the measured label width, so the plate fits the text exactly. Feedback comes from
 * TacticalControl's hover-and-press mode.
 */
#include "TacticalResetButton.h"

#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QPainter>

using namespace TacticalHUD;

namespace {
const QString resetText = QStringLiteral("重置视角");
constexpr qreal sidePadding = 10;
constexpr qreal spacing = 5;

const QFont &textFont() {
    static const QFont font = TacticalDrawing::font(10, QFont::DemiBold);
    return font;
}
} // namespace

TacticalResetButton::TacticalResetButton(QWidget *parent) : TacticalControl(Feedback::HoverAndPress, parent) {
    setText(resetText);
    setToolTip(resetText);
    setAccessibleName(resetText);
}

QSize TacticalResetButton::visualSize() const {
    // Rounds up so the label is never clipped: 10 + symbol + 5 + text + 10, at a fixed 26 px
    // height.
    return {qCeil(2 * sidePadding + TacticalDrawing::symbolSide(9) + spacing +
                  TacticalDrawing::textWidth(textFont(), resetText)),
            26};
}

void TacticalResetButton::paintContent(QPainter &painter, const QRectF &visual) {
    const QPainterPath shape = ChamferedRectangle{4}.path(visual);
    painter.fillPath(shape, at(black, 0.32));
    // The outline gradient runs diagonally from slate blue at the top left to faint cyan at the
    // bottom right.
    QLinearGradient outline(visual.topLeft(), visual.bottomRight());
    outline.setColorAt(0, at(slateBlue, 0.7));
    outline.setColorAt(1, at(iceCyan, 0.28));
    painter.strokePath(shape, QPen(QBrush(outline), 0.9));
    const qreal side = TacticalDrawing::symbolSide(9);
    qreal x = visual.left() + sidePadding;
    TacticalDrawing::paintSymbol(painter, QStringLiteral("viewfinder"),
                                 QRectF(x, visual.top(), side, visual.height()), 9, QFont::DemiBold,
                                 at(white, 0.88));
    // The label starts after the symbol and the 5 px gap, and takes the rest of the width.
    x += side + spacing;
    TacticalDrawing::paintText(painter, QRectF(x, visual.top(), visual.right() - x, visual.height()),
                               Qt::AlignLeft | Qt::AlignVCenter, textFont(), at(white, 0.92), resetText,
                               std::nullopt, false);
}
