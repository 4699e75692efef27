/*
 * Paints a page filled with the content background, with its title in 22-point semibold at the top
 * left, moved right by the chrome leading.
 */
#include "PagePlaceholder.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"

#include <QPainter>

PagePlaceholder::PagePlaceholder(const QString &title, QWidget *parent) : QWidget(parent), m_title(title) {
    setAccessibleName(title);
}

void PagePlaceholder::setChromeLeading(int leading) {
    if (leading == m_leading) return;
    m_leading = leading;
    update();
}

void PagePlaceholder::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), HalvexTheme::contentBackground());
    painter.setFont(HalvexFont::system(22, HalvexFont::Semibold));
    painter.setPen(HalvexToken::textSecondary());
    // Example: a leading of 60 puts the title 84 points from the left edge and 48 from the top.
    painter.drawText(rect().adjusted(m_leading + 24, 48, -24, -24), Qt::AlignLeft | Qt::AlignTop, m_title);
}
