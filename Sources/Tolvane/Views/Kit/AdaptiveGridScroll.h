#pragma once

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QVariantAnimation>

// A vertically scrolling grid of adaptive columns: as many columns of at least `minColumn` points
// as fit, sharing the remaining width up to `maxColumn` each, centred, with fixed gaps and padding.
// Each row is as tall as its tallest cell (the cells' heightForWidth). Cells may reach `bleed`
// points beyond their cell on every side, to paint their own shadows.
class AdaptiveGridScroll : public QScrollArea {
    Q_OBJECT
  public:
    struct Columns {
        int count = 1;
        qreal width = 0;
        qreal left = 0; // where the first column starts
    };
    static Columns columnsFor(qreal width, qreal minColumn, qreal maxColumn, qreal gap, qreal padding);

    AdaptiveGridScroll(qreal minColumn, qreal maxColumn, qreal gap, qreal padding, int bleed = 0,
                       QWidget *parent = nullptr);
    // The cells in order; the grid takes ownership of new ones. Cells left out are not deleted.
    void setCells(const QList<QWidget *> &cells);
    const QList<QWidget *> &cells() const { return m_cells; }
    Columns columns() const;
    // The cell's rectangle in content coordinates (without bleed); empty for a foreign widget.
    QRect cellRect(QWidget *cell) const;
    // Scrolls, eased out over 0.12 s, so that the cell is centred in the visible area.
    void centreOn(QWidget *cell);
    void relayout();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    qreal m_minColumn, m_maxColumn, m_gap, m_padding;
    int m_bleed;
    QWidget *m_content;
    QList<QWidget *> m_cells;
    QHash<QWidget *, QRect> m_rects;
    QVariantAnimation m_scroll;
};
