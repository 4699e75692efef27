/*
 * Paints one symbol through SymbolIcon into a fixed square, converting the stored font weight with
 * SymbolIcon::weightFor() at each paint. The view ignores the mouse so clicks reach the widget
 * beneath, and setSymbol() repaints only when the symbol or colour differs.
 */
#include "SymbolView.h"

#include "Theme/SymbolIcon.h"

#include <QPainter>

SymbolView::SymbolView(const QString &symbol, qreal points, const QColor &color, QFont::Weight weight,
                       int side, QWidget *parent)
    : QWidget(parent), m_symbol(symbol), m_points(points), m_color(color), m_weight(weight) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolView::setSymbol(const QString &symbol, const QColor &color) {
    if (symbol == m_symbol && color == m_color) return;
    m_symbol = symbol;
    m_color = color;
    update();
}

void SymbolView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    SymbolIcon::paint(painter, QRectF(rect()), m_symbol, m_points, m_color, SymbolIcon::weightFor(m_weight));
}
