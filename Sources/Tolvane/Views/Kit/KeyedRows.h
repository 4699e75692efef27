#pragma once

#include <QBoxLayout>
#include <QHash>
#include <QList>
#include <QWidget>
#include <utility>

// Rows (or cards, or tiles) kept per key across list changes, so an unchanged one is never rebuilt
// or repainted. A pass over a new list claims each key's widget with take(), making a new one when
// it returns null, and lists it with append(), in the new order; settle() ends the pass.
template <typename Key, typename Row> class KeyedRows {
  public:
    // The widget the last list had for `key`, now claimed for the new list; null for a new key.
    Row *take(const Key &key) { return m_rows.take(key); }
    void append(const Key &key, Row *row) {
        m_next.insert(key, row);
        m_nextOrder.append(row);
    }
    // Retires the widgets no key claimed (hidden now and deleted later, since one may be raising
    // its own click) and returns whether the order changed.
    bool settle() {
        for (Row *gone : std::as_const(m_rows)) {
            gone->hide();
            gone->deleteLater();
        }
        m_rows = std::exchange(m_next, {});
        if (m_nextOrder == m_order) {
            m_nextOrder.clear();
            return false;
        }
        m_order = std::exchange(m_nextOrder, {});
        return true;
    }
    // settle(), then restacks `layout` when the order changed.
    void settleInto(QBoxLayout *layout) {
        if (!settle()) return;
        while (layout->count() > 0)
            delete layout->takeAt(0);
        for (Row *row : std::as_const(m_order)) {
            layout->addWidget(row);
            row->show();
        }
    }

    Row *value(const Key &key) const { return m_rows.value(key); }
    const QList<Row *> &order() const { return m_order; }
    QList<QWidget *> widgets() const { return {m_order.cbegin(), m_order.cend()}; }
    qsizetype size() const { return m_order.size(); }

  private:
    QHash<Key, Row *> m_rows;
    QList<Row *> m_order;
    QHash<Key, Row *> m_next;
    QList<Row *> m_nextOrder;
};
