#pragma once

#include "Views/Pages/Map/Tactical/TacticalControl.h"

// One chip of the project-list filter bar; it is lit while its filter is the current one.
class TacticalFilterChip : public TacticalControl {
    Q_OBJECT
  public:
    explicit TacticalFilterChip(const QString &text, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

  protected:
    QSize visualSize() const override;
    void paintContent(QPainter &painter, const QRectF &visual) override;

  private:
    bool m_selected = false;
};
