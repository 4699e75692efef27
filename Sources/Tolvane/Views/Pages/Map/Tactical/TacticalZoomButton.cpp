/*
 * Draws a fixed 26×26 control: its icon centred over a dark chamfered plate with an outer outline
 * and a fainter inner one. The help text serves as both tooltip and accessible name.
 */
#include "TacticalZoomButton.h"

#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QPainter>

using namespace TacticalHUD;

TacticalZoomButton::TacticalZoomButton(const QString &symbol, const QString &help, QWidget *parent)
    : TacticalControl(Feedback::HoverAndPress, parent), m_symbol(symbol) {
    setToolTip(help);
    setAccessibleName(help);
}

void TacticalZoomButton::paintContent(QPainter &painter, const QRectF &visual) {
    const QPainterPath outer = ChamferedRectangle{3}.path(visual);
    painter.fillPath(outer, at(black, 0.35));
    painter.strokePath(outer, QPen(at(slateBlue, 0.55), 0.9));
    // The inner outline is inset 1.5 px with a smaller chamfer so that it runs parallel to the
    // outer one.
    const QRectF inner = visual.adjusted(1.5, 1.5, -1.5, -1.5);
    painter.strokePath(ChamferedRectangle{2.5}.path(inner), QPen(at(iceCyan, 0.22), 0.6));
    TacticalDrawing::paintSymbol(painter, m_symbol, visual, 10, QFont::Bold, at(white, 0.92));
}
