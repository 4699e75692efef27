#pragma once

#include "Views/Shell/SidebarItem.h"

#include <QAbstractButton>
#include <QVariantAnimation>

class TacticalHoverCursorModifier;

// One page entry of the navigation rail, drawn as the collapsed icon button (36 high, inset 8)
// or the expanded row (icon, title and full count, inset 10). The widget spans the rail's width
// and reaches `overhang` points above the entry, where the collapsed badge sticks out.
class SidebarEntryButton : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr qreal overhang = 3;
    static constexpr qreal collapsedHeight = 36;
    static constexpr qreal expandedHeight = 32;

    explicit SidebarEntryButton(SidebarItem item, QWidget *parent = nullptr);
    SidebarItem item() const { return m_item; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    void setBadgeCount(int count);
    int badgeCount() const { return m_badgeCount; }
    // The badge as shown now; empty when there is none.
    QString badgeText() const { return badgeText(m_badgeCount, m_expanded); }
    // No badge below 1; the collapsed rail caps at "99+", the expanded row shows the count.
    static QString badgeText(int count, bool expanded);
    qreal entryHeight() const { return m_expanded ? expandedHeight : collapsedHeight; }
    // The entry's own rectangle inside the widget.
    QRectF entryRect() const;

  protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

  private:
    void paintCollapsed(QPainter &painter, const QRectF &entry);
    void paintExpanded(QPainter &painter, const QRectF &entry);
    void paintSelectionBar(QPainter &painter, const QRectF &bar, qreal glowOpacity);
    QColor foreground(qreal unselectedOpacity) const;

    SidebarItem m_item;
    bool m_selected = false;
    bool m_expanded = false;
    int m_badgeCount = 0;
    qreal m_selection = 0; // eased 0 … 1
    QVariantAnimation m_selectionAnimation;
    TacticalHoverCursorModifier *m_hover;
};
