#pragma once

#include "Services/SessionProfile.h"
#include "Views/Shell/SidebarItem.h"

#include <QWidget>

class AppCatalog;
class AppNotifications;
class AppGridView;
class GitProjectCatalog;
class LauncherCatalog;
class IconLoader;
class MotionGate;
class MotionPreference;
class QStackedWidget;
class SwitcherController;
class ToolbarChrome;
class WindowCatalog;
class WindowsPane;
struct PageToolbarConfig;

// The layer of the running, windows and settings pages: each page is a column of its page toolbar
// above its body, padded by the rail's leading room, on the content background.
class SecondaryPageLayer : public QWidget {
    Q_OBJECT
  public:
    // Everything passed in must outlive the layer.
    SecondaryPageLayer(AppCatalog &apps, WindowCatalog &windows, SwitcherController &switcher,
                       AppNotifications &notifications, MotionGate &gate, MotionPreference &motion,
                       IconLoader &icons, GitProjectCatalog &projects, LauncherCatalog &launcher,
                       const SessionProfile &session, QWidget *parent = nullptr);
    // Shows page (running, windows or settings); other pages leave it unchanged.
    void setPage(SidebarItem page);
    SidebarItem page() const { return m_page; }
    void setChromeLeading(int leading);
    QWidget *body(SidebarItem page) const;
    ToolbarChrome *toolbar(SidebarItem page) const;
    // The windows page's toolbar focuses its search field on every change.
    void setWindowSearchFocusToken(int token);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QWidget *column(SidebarItem page) const;
    QWidget *addPage(SidebarItem page, QWidget *body);
    void bindToolbar(ToolbarChrome *toolbar, const PageToolbarConfig &config);

    AppCatalog &m_apps;
    WindowCatalog &m_windows;
    AppNotifications &m_notifications;
    SidebarItem m_page = SidebarItem::running;
    QStackedWidget *m_pages;
    QWidget *m_running;
    QWidget *m_windowsPane;
    QWidget *m_settings;
};
