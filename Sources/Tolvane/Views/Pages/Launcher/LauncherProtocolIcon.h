#pragma once

#include "Services/LauncherProtocol.h"

#include <QString>

// The symbol shown for each invocation protocol on tiles, chips and trigger controls.
namespace LauncherProtocolIcon {
QString symbol(LauncherProtocol protocol);
} // namespace LauncherProtocolIcon
