#pragma once

#include <QtGlobal>

class QWidget;

// Shows `widget` at `opacity` (hidden at 0); the opacity layer exists only while the value is
// between 0 and 1, so a settled widget costs nothing extra to draw.
void setLayerOpacity(QWidget *widget, qreal opacity);
