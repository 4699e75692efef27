#pragma once

#include "Views/Pages/Map/Tactical/TacticalGlassPanel.h"

#include <QColor>
#include <QList>
#include <QString>

// The map's legend, in the state table's words and colours: what each point's core says (已同步,
// 未提交, 操作未完成, 别处未完成, 状态未知, and the neutral ring of 无 Git / 无提交) and what the ring
// around it says (待推送, 待拉取, 已分叉). Each meaning in full is in the tooltip.
class TacticalMapLegend : public TacticalGlassPanel {
    Q_OBJECT
  public:
    enum class Look { dot, hollow, ring };
    struct Item {
        QString text;
        QColor colour;
        Look look;
    };

    explicit TacticalMapLegend(QWidget *parent = nullptr);

    static const QList<Item> &items();
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;
};
