/*
 * Keeps one table of each page's raw value, title and icon name and answers every SidebarItemInfo
 * query from it; allCases lists the table's items in table order, and fromRawValue looks for the
 * raw text among those cases.
 */
#include "SidebarItem.h"

#include "Services/EnumRawValue.h"

namespace {
struct Row {
    SidebarItem item;
    const char *rawValue;
    const char *title;
    const char *icon;
};

constexpr Row rows[] = {
    {SidebarItem::halvex, "halvex", "Tolvane", "gauge.with.dots.needle.67percent"},
    {SidebarItem::launcher, "launcher", "启动器", "square.grid.2x2"},
    {SidebarItem::running, "running", "运行中", "target"},
    {SidebarItem::windows, "windows", "窗口", "macwindow.on.rectangle"},
    {SidebarItem::settings, "settings", "设置", "gearshape"},
};

const Row &rowFor(SidebarItem item) {
    // Indexes by the enum's integer value, so rows must stay in the enum's declaration order.
    return rows[int(item)];
}
} // namespace

const QList<SidebarItem> &SidebarItemInfo::allCases() {
    // The list is built once, on the first call, and the static keeps the returned reference
    // valid.
    static const QList<SidebarItem> items = [] {
        QList<SidebarItem> all;
        for (const Row &row : rows)
            all.append(row.item);
        return all;
    }();
    return items;
}

QString SidebarItemInfo::rawValue(SidebarItem item) {
    return QString::fromLatin1(rowFor(item).rawValue);
}

std::optional<SidebarItem> SidebarItemInfo::fromRawValue(const QString &raw) {
    return enumFromRawValue(allCases(), &SidebarItemInfo::rawValue, raw);
}

QString SidebarItemInfo::title(SidebarItem item) {
    // Titles are read as UTF-8 because they hold non-Latin text; raw values and icon names are
    // read as Latin-1.
    return QString::fromUtf8(rowFor(item).title);
}

QString SidebarItemInfo::icon(SidebarItem item) {
    return QString::fromLatin1(rowFor(item).icon);
}
