/*
 * Maps each rail page to its toolbar setup: running searches the app catalog, windows searches the
 * window catalog and follows the summon focus token, settings gets a title and refresh help but no
 * search field or refresh action, and the map and launcher pages leave the switch with no value.
 */
#include "PageToolbarConfig.h"

std::optional<PageToolbarConfig> PageToolbarConfig::forPage(SidebarItem page) {
    switch (page) {
    case SidebarItem::running:
        // Fields go in declaration order: title, search source, placeholder, hasRefresh, refresh
        // help, focusesOnSummon.
        return PageToolbarConfig{QStringLiteral("运行中"),           SearchSource::appCatalog,
                                 QStringLiteral("搜索运行中的应用"), true,
                                 QStringLiteral("刷新运行列表"),     false};
    case SidebarItem::windows:
        return PageToolbarConfig{QStringLiteral("窗口调度"),
                                 SearchSource::windowCatalog,
                                 QStringLiteral("搜索标题 / 应用，回车切换"),
                                 true,
                                 QStringLiteral("刷新窗口列表"),
                                 true};
    case SidebarItem::settings:
        return PageToolbarConfig{
            QStringLiteral("设置"), SearchSource::none, QString(), false, QStringLiteral("刷新"), false};
    case SidebarItem::halvex:
    case SidebarItem::launcher:
        break;
    }
    return std::nullopt;
}
