#pragma once

#include <QList>
#include <QString>
#include <optional>

// How a launcher action is invoked.
enum class LauncherProtocol { shortcuts, kmMacro, shell, axWindow, sopOnly };

namespace LauncherProtocols {
inline const QList<LauncherProtocol> allCases = {LauncherProtocol::shortcuts, LauncherProtocol::kmMacro,
                                                 LauncherProtocol::shell, LauncherProtocol::axWindow,
                                                 LauncherProtocol::sopOnly};
QString rawValue(LauncherProtocol protocol);
std::optional<LauncherProtocol> fromRawValue(const QString &raw);
// "Shortcuts", "KM Macro", "Shell", "AX Window", "SOP Only": shown on tiles, searched.
QString displayLabel(LauncherProtocol protocol);
} // namespace LauncherProtocols
