/*
 * Paints the empty state directly. setTexts stores the title and hint along with their accessible
 * name and description. paintEvent stacks symbol, title and hint as one block, centred vertically
 * and drawn across the full width.
 */
#include "EmptyStateView.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Theme/SymbolIcon.h"

#include <QFontMetricsF>
#include <QPainter>

EmptyStateView::EmptyStateView(const QString &symbol, QWidget *parent) : QWidget(parent), m_symbol(symbol) {}

void EmptyStateView::setTexts(const QString &title, const QString &hint) {
    // Unchanged texts cause no repaint.
    if (title == m_title && hint == m_hint) return;
    m_title = title;
    m_hint = hint;
    setAccessibleName(title);
    setAccessibleDescription(hint);
    update();
}

void EmptyStateView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QFont titleFont = HalvexFont::system(13);
    const QFont hintFont = HalvexFont::system(11);
    const qreal iconSide = SymbolIcon::sideFor(28);
    const qreal titleHeight = QFontMetricsF(titleFont).height();
    const qreal hintHeight = QFontMetricsF(hintFont).height();
    // The block is the icon side, the title line and the hint line plus two 8-point gaps. Half of
    // what remains of the height goes above it. Each text line spans the whole width and centres
    // its text horizontally.
    const qreal total = iconSide + 8 + titleHeight + 8 + hintHeight;
    qreal y = (height() - total) / 2;
    SymbolIcon::paint(painter, QRectF((width() - iconSide) / 2, y, iconSide, iconSide), m_symbol, 28,
                      HalvexToken::textTertiary(), SymbolWeight::Light);
    y += iconSide + 8;
    painter.setFont(titleFont);
    painter.setPen(HalvexToken::textSecondary());
    painter.drawText(QRectF(0, y, width(), titleHeight), Qt::AlignCenter, m_title);
    y += titleHeight + 8;
    painter.setFont(hintFont);
    painter.setPen(HalvexToken::textTertiary());
    painter.drawText(QRectF(0, y, width(), hintHeight), Qt::AlignCenter, m_hint);
}
