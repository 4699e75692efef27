/*
 * Builds the shared empty-list label; plain text format keeps project and filter strings from ever
 * being read as rich text.
 */
#include "HUDText.h"

#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QLabel>

QLabel *HUDText::emptyLabel(QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(TacticalDrawing::font(11));
    label->setContentsMargins(12, 12, 12, 12);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, TacticalHUD::slateBlue);
    label->setPalette(palette);
    return label;
}
