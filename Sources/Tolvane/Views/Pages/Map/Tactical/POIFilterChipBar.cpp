/*
 * Makes one chip per entry of POIListFilters::allCases and stores it at the same index in m_chips,
 * so index i means the same filter in both. A click on an unselected chip updates the selection,
 * then emits filterChanged. setFilter from outside restyles the chips without emitting, so state
 * fed back in does not loop.
 */
#include "POIFilterChipBar.h"

#include "Views/Pages/Map/Tactical/TacticalFilterChip.h"

#include <QHBoxLayout>

POIFilterChipBar::POIFilterChipBar(QWidget *parent) : QWidget(parent) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 6);
    row->setSpacing(4);
    for (qsizetype index = 0; index < POIListFilters::allCases.size(); ++index) {
        const POIListFilter value = POIListFilters::allCases.at(index);
        auto *chip = new TacticalFilterChip(chipText(value), this);
        // m_filter still holds its default here, so the "全部" chip starts selected.
        chip->setSelected(value == m_filter);
        connect(chip, &QAbstractButton::clicked, this, [this, value] {
            // Clicking the chip that is already selected does nothing and emits nothing.
            if (m_filter == value) return;
            setFilter(value);
            Q_EMIT filterChanged(value);
        });
        m_chips[size_t(index)] = chip;
        row->addWidget(chip);
    }
    row->addStretch(1);
    setAccessibleName(QStringLiteral("筛选"));
}

void POIFilterChipBar::setFilter(POIListFilter filter) {
    // An unchanged filter skips restyling all the chips.
    if (m_filter == filter) return;
    m_filter = filter;
    for (qsizetype index = 0; index < POIListFilters::allCases.size(); ++index)
        m_chips[size_t(index)]->setSelected(POIListFilters::allCases.at(index) == filter);
}

TacticalFilterChip *POIFilterChipBar::chip(POIListFilter filter) const {
    return m_chips[size_t(POIListFilters::allCases.indexOf(filter))];
}

QString POIFilterChipBar::chipText(POIListFilter filter) {
    switch (filter) {
    case POIListFilter::all:
        return QStringLiteral("全部");
    case POIListFilter::pending:
        return QStringLiteral("待处理");
    case POIListFilter::core:
        return QStringLiteral("核心");
    case POIListFilter::lab:
        return QStringLiteral("LAB");
    case POIListFilter::persistent:
        return QStringLiteral("永存");
    }
    // This is reached only for a value outside the listed cases, and it gives an empty string.
    return {};
}
