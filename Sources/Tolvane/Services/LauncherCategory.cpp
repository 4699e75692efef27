/*
 * Maps each launcher category to the text it is stored under, back from that text, to its title on
 * the page, and to the test that decides whether an action shows under it. The tests read only an
 * action's protocol, its combo flag and its tags, so one action can show under several categories.
 */
#include "LauncherCategory.h"

#include "EnumRawValue.h"

#include "LauncherAction.h"

namespace LauncherCategories {
QString rawValue(LauncherCategory category) {
    switch (category) {
    case LauncherCategory::all:
        return QStringLiteral("all");
    case LauncherCategory::combo:
        return QStringLiteral("combo");
    case LauncherCategory::external:
        return QStringLiteral("external");
    case LauncherCategory::window:
        return QStringLiteral("window");
    case LauncherCategory::sop:
        return QStringLiteral("sop");
    }
    // Reached only for a value outside the enum, which gets empty text.
    return {};
}

// Goes through allCases with rawValue, so a new category needs an entry in both before its stored
// text can be read back.
std::optional<LauncherCategory> fromRawValue(const QString &raw) {
    return enumFromRawValue(allCases, rawValue, raw);
}

QString title(LauncherCategory category) {
    switch (category) {
    case LauncherCategory::all:
        return QStringLiteral("全部指令");
    case LauncherCategory::combo:
        return QStringLiteral("高频连招");
    case LauncherCategory::external:
        return QStringLiteral("外部宏 & 快捷指令");
    case LauncherCategory::window:
        return QStringLiteral("窗口调度");
    case LauncherCategory::sop:
        return QStringLiteral("防遗忘 SOP");
    }
    return {};
}

// Example: the seed "sc-screenshot-sop" is a shortcuts action tagged "SOP", so it shows under
// external by protocol and under sop by tag. A combo action needs either the flag or the exact
// "连招" tag.
bool contains(LauncherCategory category, const LauncherAction &action) {
    // Tags compare exactly: case and width matter.
    switch (category) {
    case LauncherCategory::all:
        return true;
    case LauncherCategory::combo:
        return action.isCombo || action.tags.contains(QStringLiteral("连招"));
    case LauncherCategory::external:
        return action.protocolKind == LauncherProtocol::shortcuts ||
               action.protocolKind == LauncherProtocol::kmMacro;
    case LauncherCategory::window:
        return action.protocolKind == LauncherProtocol::axWindow;
    case LauncherCategory::sop:
        return action.protocolKind == LauncherProtocol::sopOnly ||
               action.tags.contains(QStringLiteral("SOP"));
    }
    // Unreachable for a valid category; an out-of-range value shows no action.
    return false;
}
} // namespace LauncherCategories
