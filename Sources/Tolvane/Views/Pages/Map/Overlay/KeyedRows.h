#pragma once

#include <QBoxLayout>
#include <QHash>
#include <QList>
#include <QString>

// Rows kept per id across list changes, so an unchanged row is never rebuilt or repainted.
namespace KeyedRows {
// Retires the rows left in `rows` (deleted later, since one may be raising its own click), keeps
// `kept`, and restacks `layout` only when the order changed.
template <typename Row>
void settle(QHash<QString, Row *> &rows, QHash<QString, Row *> &&kept, QList<Row *> &order,
            const QList<Row *> &newOrder, QBoxLayout *layout) {
    for (Row *gone : std::as_const(rows)) {
        gone->hide();
        gone->deleteLater();
    }
    rows = std::move(kept);
    if (newOrder == order) return;
    order = newOrder;
    while (layout->count() > 0)
        delete layout->takeAt(0);
    for (Row *row : std::as_const(order)) {
        layout->addWidget(row);
        row->show();
    }
}
} // namespace KeyedRows
