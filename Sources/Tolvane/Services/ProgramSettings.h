#pragma once

#include <QSettings>
#include <memory>

// The program's user-defaults store: $XDG_CONFIG_HOME/Tolvane/Tolvane.conf in INI format. Every
// catalog opens it through here, so all read and write the same file.
namespace ProgramSettings {
QString filePath();
// A file that does not parse is never written over: it is set aside as "Tolvane.conf.bad-<time>"
// and what could be read of it goes on in a fresh file.
std::unique_ptr<QSettings> open();
} // namespace ProgramSettings
