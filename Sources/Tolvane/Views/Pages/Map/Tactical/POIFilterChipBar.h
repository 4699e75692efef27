#pragma once

#include "Services/POIListFilter.h"

#include <QWidget>
#include <array>

class TacticalFilterChip;

// The five filter chips over the heads-up project list. A click selects its filter at once.
class POIFilterChipBar : public QWidget {
    Q_OBJECT
  public:
    explicit POIFilterChipBar(QWidget *parent = nullptr);

    void setFilter(POIListFilter filter);
    POIListFilter filter() const { return m_filter; }
    TacticalFilterChip *chip(POIListFilter filter) const;

    // The chip's text: "全部", "待处理", "核心", "LAB", "永存".
    static QString chipText(POIListFilter filter);

  Q_SIGNALS:
    // The user picked `filter` (the binding's write side).
    void filterChanged(POIListFilter filter);

  private:
    POIListFilter m_filter = POIListFilter::all;
    std::array<TacticalFilterChip *, 5> m_chips{};
};
