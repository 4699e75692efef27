#pragma once

#include "Views/Pages/Map/Tactical/TacticalControl.h"

// A text control of the map toolbar with its icon: "重置视角", "获取".
class TacticalToolbarButton : public TacticalControl {
    Q_OBJECT
  public:
    TacticalToolbarButton(const QString &symbol, const QString &title, QWidget *parent = nullptr);

    // The title (and the width with it); the tooltip is set apart.
    void setTitle(const QString &title);

  protected:
    QSize visualSize() const override;
    void paintContent(QPainter &painter, const QRectF &visual) override;

  private:
    QString m_symbol;
};
