#pragma once

#include "Views/SidebarItem.h"

#include <QWidget>

class PagePlaceholder;
class QStackedWidget;

// The layer of the running, windows and settings pages: a column of the page toolbar above the
// page body, padded by the rail's leading room, on the content background.
class SecondaryPageLayer : public QWidget {
    Q_OBJECT
  public:
    explicit SecondaryPageLayer(QWidget *parent = nullptr);
    // Shows the body of page (running, windows or settings); other pages leave it unchanged.
    void setPage(SidebarItem page);
    SidebarItem page() const { return m_page; }
    void setChromeLeading(int leading);
    QWidget *body(SidebarItem page) const;
    // Puts body in place of the page's current body (which is deleted); takes ownership.
    void setBody(SidebarItem page, QWidget *body);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    SidebarItem m_page = SidebarItem::running;
    QStackedWidget *m_bodies;
    QWidget *m_running;
    QWidget *m_windows;
    QWidget *m_settings;
};
