/*
 * Converts each launcher protocol to the text it is stored under, back from that text, and to the
 * short label shown on tiles and matched by search.
 */
#include "LauncherProtocol.h"

#include "EnumRawValue.h"

namespace LauncherProtocols {
QString rawValue(LauncherProtocol protocol) {
    switch (protocol) {
    case LauncherProtocol::shortcuts:
        return QStringLiteral("shortcuts");
    case LauncherProtocol::kmMacro:
        return QStringLiteral("kmMacro");
    case LauncherProtocol::shell:
        return QStringLiteral("shell");
    case LauncherProtocol::axWindow:
        return QStringLiteral("axWindow");
    case LauncherProtocol::sopOnly:
        return QStringLiteral("sopOnly");
    }
    return {};
}

// Searches allCases with rawValue, so a new protocol needs an entry in both to read back.
std::optional<LauncherProtocol> fromRawValue(const QString &raw) {
    return enumFromRawValue(allCases, rawValue, raw);
}

// Labels are English and fixed, unlike the category titles, so search matches the same words in
// every case.
QString displayLabel(LauncherProtocol protocol) {
    switch (protocol) {
    case LauncherProtocol::shortcuts:
        return QStringLiteral("Shortcuts");
    case LauncherProtocol::kmMacro:
        return QStringLiteral("KM Macro");
    case LauncherProtocol::shell:
        return QStringLiteral("Shell");
    case LauncherProtocol::axWindow:
        return QStringLiteral("AX Window");
    case LauncherProtocol::sopOnly:
        return QStringLiteral("SOP Only");
    }
    return {};
}
} // namespace LauncherProtocols
