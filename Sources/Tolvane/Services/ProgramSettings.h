#pragma once

#include <QSettings>
#include <memory>

// The program's user-defaults store: $XDG_CONFIG_HOME/Tolvane/Tolvane.conf in INI format. Every
// catalog opens it through here, so all read and write the same file.
namespace ProgramSettings {
QString filePath();
std::unique_ptr<QSettings> open();
} // namespace ProgramSettings
