#pragma once

#include "Views/Pages/Map/Tactical/TacticalControl.h"

// The map toolbar's square zoom control ("minus" or "plus") with a double outline.
class TacticalZoomButton : public TacticalControl {
    Q_OBJECT
  public:
    TacticalZoomButton(const QString &symbol, const QString &help, QWidget *parent = nullptr);

  protected:
    QSize visualSize() const override { return {26, 26}; }
    void paintContent(QPainter &painter, const QRectF &visual) override;

  private:
    QString m_symbol;
};
