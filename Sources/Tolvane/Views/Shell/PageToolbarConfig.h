#pragma once

#include "Views/Shell/SidebarItem.h"

#include <QString>
#include <optional>

// How the page toolbar above the running, windows and settings pages is set up for each page.
struct PageToolbarConfig {
    enum class SearchSource { none, appCatalog, windowCatalog };

    QString title;
    SearchSource search = SearchSource::none; // whose search text the field edits
    QString searchPlaceholder;
    bool hasRefresh = false;
    QString refreshHelp;
    bool focusesOnSummon = false; // follows the window-search focus token

    // Nothing for the map and launcher pages, which have no toolbar.
    static std::optional<PageToolbarConfig> forPage(SidebarItem page);
};
