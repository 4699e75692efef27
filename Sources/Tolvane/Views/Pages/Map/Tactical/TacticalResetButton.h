/*
 * Declares the toolbar control that shows the reset-view symbol and label, sized to its text.
 */
#pragma once

#include "Views/Pages/Map/Tactical/TacticalControl.h"

// The map toolbar's "重置视角" control.
class TacticalResetButton : public TacticalControl {
    Q_OBJECT
  public:
    explicit TacticalResetButton(QWidget *parent = nullptr);

  protected:
    QSize visualSize() const override;
    void paintContent(QPainter &painter, const QRectF &visual) override;
};
