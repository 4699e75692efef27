/*
 * Maps each LauncherProtocol case to a SymbolIcon name; a value outside the listed cases leaves
 * the switch and gets an empty string.
 */
#include "LauncherProtocolIcon.h"

namespace LauncherProtocolIcon {
QString symbol(LauncherProtocol protocol) {
    switch (protocol) {
    case LauncherProtocol::shortcuts:
        return QStringLiteral("square.stack.3d.up.fill");
    case LauncherProtocol::kmMacro:
        return QStringLiteral("hammer.fill");
    case LauncherProtocol::shell:
        return QStringLiteral("terminal.fill");
    case LauncherProtocol::axWindow:
        return QStringLiteral("macwindow");
    case LauncherProtocol::sopOnly:
        return QStringLiteral("checklist");
    }
    return {};
}
} // namespace LauncherProtocolIcon
