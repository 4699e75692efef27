/*
 * Draws the fold control: a bold 9-pixel down chevron centred in the 22×22 visual rectangle,
 * inside a faint ring whose 0.8 pen is inset so it stays within that rectangle.
 */
#include "TacticalFoldButton.h"

#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QPainter>

using namespace TacticalHUD;

TacticalFoldButton::TacticalFoldButton(QWidget *parent) : TacticalControl(Feedback::Plain, parent) {
    setToolTip(QStringLiteral("折叠"));
    setAccessibleName(QStringLiteral("折叠"));
}

void TacticalFoldButton::paintContent(QPainter &painter, const QRectF &visual) {
    TacticalDrawing::paintSymbol(painter, QStringLiteral("chevron.down"), visual, 9, QFont::Bold,
                                 at(iceCyan, 0.8));
    painter.setPen(QPen(at(iceCyan, 0.28), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(TacticalDrawing::insetForStroke(visual, 0.8));
}
