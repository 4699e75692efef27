/*
 * Paints the refresh button's face into the rect TacticalButton hands it: a rounded plate inset
 * half a pixel so its 1-pixel outline stays inside, then the arrow symbol drawn over it.
 */
#include "ToolbarRefreshButton.h"

#include "Theme/HalvexTheme.h"
#include "Theme/SymbolIcon.h"

#include <QPainter>
#include <QPainterPath>

ToolbarRefreshButton::ToolbarRefreshButton(QWidget *parent) : TacticalButton(parent) {
    setFixedSize(28, 28);
}

void ToolbarRefreshButton::paintContent(QPainter &painter, const QRectF &rect) {
    QPainterPath plate;
    plate.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    painter.fillPath(plate, HalvexToken::black(0.35));
    painter.setPen(QPen(withOpacity(HalvexToken::iceCyan(), 0.35), 1));
    painter.drawPath(plate);
    SymbolIcon::paint(painter, rect, QStringLiteral("arrow.clockwise"), 12, brighten(HalvexToken::iceCyan()),
                      SymbolWeight::Semibold);
}
