/*
 * Maps an opacity to widget state: at 0 or below the widget is hidden and loses its graphics
 * effect, at 1 or above any graphics effect is removed, and in between one QGraphicsOpacityEffect
 * is reused or created.
 */
#include "LayerOpacity.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

void setLayerOpacity(QWidget *widget, qreal opacity) {
    if (opacity <= 0) {
        widget->hide();
        widget->setGraphicsEffect(nullptr);
        return;
    }
    if (opacity >= 1) {
        if (widget->graphicsEffect()) widget->setGraphicsEffect(nullptr);
    } else {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(widget);
            widget->setGraphicsEffect(effect);
        }
        effect->setOpacity(opacity);
    }
    widget->show();
}
