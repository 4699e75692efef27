#pragma once

#include "Views/Shell/SidebarItem.h"

#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

class SidebarEntryButton;
class SidebarToggleButton;

// The floating navigation rail: 60 wide collapsed (icons with capped badges), 220 expanded
// (rows with titles and full counts), animating between the two over 0.22 s. It shows the
// selection and the expanded flag it is given and reports the user's choices through
// selectionChanged() and expandedChanged(). The running and windows entries carry their counts.
// Its drop shadows fall outside its bounds, so SidebarShadow draws them behind it.
class SidebarView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int collapsedWidth = 60;
    static constexpr int expandedWidth = 220;
    static constexpr qreal cornerRadius = 12;

    explicit SidebarView(QWidget *parent = nullptr);
    void setSelection(SidebarItem selection);
    SidebarItem selection() const { return m_selection; }
    // Without animation while hidden (the flag read at start-up), animated otherwise.
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    void setRunningCount(int count);
    void setWindowCount(int count);
    SidebarEntryButton *entry(SidebarItem item) const;
    SidebarToggleButton *toggle() const { return m_toggle; }
    static int widthFor(bool expanded) { return expanded ? expandedWidth : collapsedWidth; }

  Q_SIGNALS:
    void selectionChanged(SidebarItem selection);
    void expandedChanged(bool expanded);
    // The rail's width moved (during the expand animation); the owner re-places it.
    void railWidthChanged(int width);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void layoutContent();
    void paintChrome(QPainter &painter) const;

    SidebarItem m_selection = SidebarItem::halvex;
    bool m_expanded = false;
    SidebarToggleButton *m_toggle;
    QList<SidebarEntryButton *> m_entries;
    QVariantAnimation m_widthAnimation;
    QPixmap m_chrome;
};
