/*
 * Fixed-size toggle that only draws its symbol; setExpanded changes its tooltip and accessible
 * name, while the icon is the same in both states.
 */
#include "SidebarToggleButton.h"

#include "Theme/HalvexTheme.h"
#include "Theme/SymbolIcon.h"

#include <QPainter>

SidebarToggleButton::SidebarToggleButton(QWidget *parent) : QAbstractButton(parent) {
    setFixedSize(36, 32);
    setFocusPolicy(Qt::TabFocus);
    // Sets the collapsed help text at construction, before the rail first toggles.
    setExpanded(false);
}

void SidebarToggleButton::setExpanded(bool expanded) {
    const QString help = expanded ? QStringLiteral("收起侧边栏") : QStringLiteral("展开侧边栏");
    setToolTip(help);
    setAccessibleName(help);
}

void SidebarToggleButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    SymbolIcon::paint(painter, QRectF(rect()), QStringLiteral("sidebar.left"), 13,
                      withOpacity(HalvexTheme::steelIcon(), 0.9), SymbolWeight::Semibold);
}
