#pragma once

#include <QList>
#include <QString>
#include <optional>

// The pages the navigation rail selects, in rail order.
enum class SidebarItem { halvex, launcher, running, windows, settings };

// Text raw value ("halvex", …), title ("Tolvane", "启动器", …) and symbol name of each page.
struct SidebarItemInfo {
    static const QList<SidebarItem> &allCases();
    static QString rawValue(SidebarItem item);
    static std::optional<SidebarItem> fromRawValue(const QString &raw);
    static QString title(SidebarItem item);
    static QString icon(SidebarItem item);
};
