/*
 * Lays out widgets as rows of equal-width columns inside the scroll area's own content widget.
 * columnsFor turns a width into a column count, a column width and a left edge. relayout uses
 * these to place cells row by row and to size the content. A resize of the viewport, seen through
 * the event filter, triggers relayout again. centreOn eases the vertical bar towards a cell's
 * stored rectangle.
 */
#include "AdaptiveGridScroll.h"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

// Example: width 1000, padding 20, minColumn 200, gap 16 and maxColumn 220 give inner 960 and
// count floor(976 / 216) = 4. The width is min(220, 912 / 4 = 228) = 220, used is 880 + 48 = 928,
// and left is 20 + 16 = 36.
AdaptiveGridScroll::Columns AdaptiveGridScroll::columnsFor(qreal width, qreal minColumn, qreal maxColumn,
                                                           qreal gap, qreal padding) {
    const qreal inner = std::max<qreal>(0, width - 2 * padding);
    Columns columns;
    // Adding one gap to the inner width accounts for n columns needing only n − 1 gaps. At least
    // one column is always kept.
    columns.count = std::max(1, int(std::floor((inner + gap) / (minColumn + gap))));
    columns.width = std::min(maxColumn, (inner - gap * (columns.count - 1)) / columns.count);
    // Keeps a column from being narrower than minColumn, or than the whole inner width when that
    // is smaller. This can exceed maxColumn when maxColumn is below minColumn.
    columns.width = std::max<qreal>(columns.width, std::min(minColumn, inner));
    const qreal used = columns.count * columns.width + gap * (columns.count - 1);
    columns.left = padding + std::max<qreal>(0, (inner - used) / 2);
    return columns;
}

AdaptiveGridScroll::AdaptiveGridScroll(qreal minColumn, qreal maxColumn, qreal gap, qreal padding, int bleed,
                                       QWidget *parent)
    : QScrollArea(parent), m_minColumn(minColumn), m_maxColumn(maxColumn), m_gap(gap), m_padding(padding),
      m_bleed(bleed), m_content(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content is sized only by relayout, never by the scroll area.
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    setWidget(m_content);
    viewport()->installEventFilter(this);
    m_scroll.setDuration(120);
    m_scroll.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { verticalScrollBar()->setValue(qRound(value.toReal())); });
}

// Cells are reparented into the content and shown. Cells dropped from the list are only hidden.
// The new order is stored before relayout places them.
void AdaptiveGridScroll::setCells(const QList<QWidget *> &cells) {
    for (QWidget *cell : cells) {
        if (cell->parentWidget() != m_content) cell->setParent(m_content);
        cell->show();
    }
    for (QWidget *old : std::as_const(m_cells))
        if (!cells.contains(old)) old->hide();
    m_cells = cells;
    relayout();
}

AdaptiveGridScroll::Columns AdaptiveGridScroll::columns() const {
    return columnsFor(viewport()->width(), m_minColumn, m_maxColumn, m_gap, m_padding);
}

QRect AdaptiveGridScroll::cellRect(QWidget *cell) const {
    return m_rects.value(cell);
}

// Heights of all cells in a row are taken before any is placed, so every cell in that row gets the
// tallest one's height. The stored rectangle excludes bleed; the widget's geometry adds bleed on
// every side.
void AdaptiveGridScroll::relayout() {
    const Columns grid = columns();
    const int cellWidth = int(std::floor(grid.width));
    m_rects.clear();
    qreal y = m_padding;
    for (int start = 0; start < m_cells.size(); start += grid.count) {
        const int end = std::min<int>(int(m_cells.size()), start + grid.count);
        int rowHeight = 0;
        for (int i = start; i < end; ++i) {
            QWidget *cell = m_cells.at(i);
            // Each cell's reported height is taken to include bleed above and below, so twice the
            // bleed is removed.
            const int height = cell->hasHeightForWidth() ? cell->heightForWidth(cellWidth) - 2 * m_bleed
                                                         : cell->sizeHint().height() - 2 * m_bleed;
            rowHeight = std::max(rowHeight, height);
        }
        for (int i = start; i < end; ++i) {
            // Positions are computed from the fractional column width and rounded per cell, while
            // every cell gets the floored width.
            const int x = qRound(grid.left + (i - start) * (grid.width + m_gap));
            const QRect rect(x, qRound(y), cellWidth, rowHeight);
            m_rects.insert(m_cells.at(i), rect);
            m_cells.at(i)->setGeometry(rect.adjusted(-m_bleed, -m_bleed, m_bleed, m_bleed));
        }
        y += rowHeight + m_gap;
    }
    // After the loop, y includes one trailing gap, which is replaced by the bottom padding. An
    // empty grid is just the two paddings tall.
    const qreal height = m_cells.isEmpty() ? 2 * m_padding : y - m_gap + m_padding;
    m_content->resize(viewport()->width(), std::max(1, qRound(height)));
}

// An unknown widget has a default, null rectangle and is ignored. The target is clamped so the
// centring never scrolls past either end.
void AdaptiveGridScroll::centreOn(QWidget *cell) {
    const QRect rect = m_rects.value(cell);
    if (rect.isNull()) return;
    const int target =
        std::clamp(rect.center().y() - viewport()->height() / 2, 0, verticalScrollBar()->maximum());
    // Any running scroll stops first, so a new request starts from where the bar actually is.
    m_scroll.stop();
    if (target == verticalScrollBar()->value()) return;
    m_scroll.setStartValue(qreal(verticalScrollBar()->value()));
    m_scroll.setEndValue(qreal(target));
    m_scroll.start();
}

bool AdaptiveGridScroll::eventFilter(QObject *watched, QEvent *event) {
    // Only watches; the resize still reaches the scroll area.
    if (watched == viewport() && event->type() == QEvent::Resize) relayout();
    return QScrollArea::eventFilter(watched, event);
}
