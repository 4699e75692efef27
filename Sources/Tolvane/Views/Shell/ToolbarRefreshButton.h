#pragma once

#include "Views/Kit/TacticalButton.h"

// The page toolbar's 28-point refresh button: a clockwise arrow in ice cyan on a dark rounded plate.
class ToolbarRefreshButton : public TacticalButton {
    Q_OBJECT
  public:
    explicit ToolbarRefreshButton(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {28, 28}; }

  protected:
    void paintContent(QPainter &painter, const QRectF &rect) override;
};
