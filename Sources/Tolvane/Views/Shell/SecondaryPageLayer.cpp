/*
 * Builds a stack of three page columns (running, windows, settings), each a toolbar above a body,
 * and switches among them by rail page. The constructor creates the bodies, then addPage wraps
 * each one in a column with a ToolbarChrome set up by bindToolbar from PageToolbarConfig::forPage.
 * bindToolbar links the toolbar's search field both ways to the app or window catalog. Lookups run
 * body → column (the body's parent) → toolbar (a direct child of the column), so body() is the
 * single page switch and the other lookups follow from how addPage nested the widgets.
 */
#include "SecondaryPageLayer.h"

#include "Services/AppCatalog.h"
#include "Services/WindowCatalog.h"
#include "Theme/HalvexTheme.h"
#include "Views/Pages/Running/AppGridView.h"
#include "Views/Pages/Settings/SettingsPane.h"
#include "Views/Pages/Windows/WindowsPane.h"
#include "Views/Shell/PageToolbarConfig.h"
#include "Views/Shell/ToolbarChrome.h"

#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

SecondaryPageLayer::SecondaryPageLayer(AppCatalog &apps, WindowCatalog &windows, SwitcherController &switcher,
                                       AppNotifications &notifications, MotionGate &gate,
                                       MotionPreference &motion, IconLoader &icons,
                                       GitProjectCatalog &projects, LauncherCatalog &launcher,
                                       const SessionProfile &session, QWidget *parent)
    : QWidget(parent), m_apps(apps), m_windows(windows), m_notifications(notifications),
      m_pages(new QStackedWidget), m_running(new AppGridView(apps, gate, icons, true)),
      m_windowsPane(new WindowsPane(windows, switcher, notifications, gate, icons, session)),
      m_settings(new SettingsPane(windows, switcher, motion, notifications, projects, launcher, session)) {
    // Zero margins and spacing let the stack fill the layer; setChromeLeading later changes only
    // the left margin of this layout.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_pages, 1);
    addPage(SidebarItem::running, m_running);
    addPage(SidebarItem::windows, m_windowsPane);
    addPage(SidebarItem::settings, m_settings);
}

QWidget *SecondaryPageLayer::addPage(SidebarItem page, QWidget *body) {
    auto *pageColumn = new QWidget;
    auto *layout = new QVBoxLayout(pageColumn);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *toolbar = new ToolbarChrome(m_notifications);
    // Only the three toolbar pages reach this call, and forPage returns a value for each of them.
    bindToolbar(toolbar, *PageToolbarConfig::forPage(page));
    layout->addWidget(toolbar);
    // The body gets stretch 1, so the toolbar keeps its own height and the body takes the rest;
    // joining this layout also makes pageColumn the body's parent, which column() relies on.
    layout->addWidget(body, 1);
    m_pages->addWidget(pageColumn);
    return pageColumn;
}

void SecondaryPageLayer::bindToolbar(ToolbarChrome *toolbar, const PageToolbarConfig &config) {
    toolbar->setTitle(config.title);
    toolbar->setSearchPlaceholder(config.searchPlaceholder);
    toolbar->setRefreshHelp(config.refreshHelp);
    switch (config.search) {
    case PageToolbarConfig::SearchSource::appCatalog:
        // The field is seeded from the catalog before connecting, so search text set earlier
        // appears in a newly built page.
        toolbar->setSearchText(m_apps.searchText());
        // Edits flow from the toolbar into the catalog, and catalog changes flow back into the
        // field, so text changed from elsewhere shows here too; using toolbar as the context
        // object ends the connection when the toolbar goes away.
        connect(toolbar, &ToolbarChrome::searchTextEdited, &m_apps, &AppCatalog::setSearchText);
        connect(&m_apps, &AppCatalog::searchTextChanged, toolbar,
                [this, toolbar] { toolbar->setSearchText(m_apps.searchText()); });
        // With hasRefresh false no refresh action is set, even for a page that has a search
        // source.
        if (config.hasRefresh) toolbar->setRefreshAction([this] { m_apps.reload(); });
        break;
    case PageToolbarConfig::SearchSource::windowCatalog:
        toolbar->setSearchText(m_windows.searchText());
        connect(toolbar, &ToolbarChrome::searchTextEdited, &m_windows, &WindowCatalog::setSearchText);
        connect(&m_windows, &WindowCatalog::searchTextChanged, toolbar,
                [this, toolbar] { toolbar->setSearchText(m_windows.searchText()); });
        if (config.hasRefresh) toolbar->setRefreshAction([this] { m_windows.reload(false); });
        break;
    case PageToolbarConfig::SearchSource::none:
        break;
    }
}

// Pages without a body (halvex, launcher) give null, so column() and toolbar() give null for them
// as well.
QWidget *SecondaryPageLayer::body(SidebarItem page) const {
    switch (page) {
    case SidebarItem::running:
        return m_running;
    case SidebarItem::windows:
        return m_windowsPane;
    case SidebarItem::settings:
        return m_settings;
    case SidebarItem::halvex:
    case SidebarItem::launcher:
        break;
    }
    return nullptr;
}

QWidget *SecondaryPageLayer::column(SidebarItem page) const {
    QWidget *shown = body(page);
    // The body's parent is the page column because addPage put the body into that column's layout.
    return shown ? shown->parentWidget() : nullptr;
}

ToolbarChrome *SecondaryPageLayer::toolbar(SidebarItem page) const {
    QWidget *pageColumn = column(page);
    // Searching direct children only finds the column's own toolbar, never a ToolbarChrome nested
    // inside the body.
    return pageColumn ? pageColumn->findChild<ToolbarChrome *>(QString(), Qt::FindDirectChildrenOnly)
                      : nullptr;
}

void SecondaryPageLayer::setWindowSearchFocusToken(int token) {
    // The windows page is always built in the constructor, so this toolbar lookup finds a widget.
    toolbar(SidebarItem::windows)->setFocusSearchToken(token);
}

void SecondaryPageLayer::setPage(SidebarItem page) {
    QWidget *shown = column(page);
    // Pages with no column leave both the shown widget and m_page as they were.
    if (!shown) return;
    m_page = page;
    m_pages->setCurrentWidget(shown);
}

void SecondaryPageLayer::setChromeLeading(int leading) {
    layout()->setContentsMargins(leading, 0, 0, 0);
}

void SecondaryPageLayer::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Fills the whole layer, including the left padding set by setChromeLeading, so the room
    // beside the rail shows the content background.
    painter.fillRect(rect(), HalvexTheme::contentBackground());
}
