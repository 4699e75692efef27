#pragma once

#include "Views/Pages/Map/Tactical/TacticalControl.h"

// The panel header's fold control: a chevron in a thin ring, drawn as a plain button.
class TacticalFoldButton : public TacticalControl {
    Q_OBJECT
  public:
    explicit TacticalFoldButton(QWidget *parent = nullptr);

  protected:
    QSize visualSize() const override { return {22, 22}; }
    void paintContent(QPainter &painter, const QRectF &visual) override;
};
