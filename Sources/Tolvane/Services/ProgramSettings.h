#pragma once

#include <QByteArray>
#include <QSettings>
#include <QStringList>
#include <memory>

// The program's user-defaults store: $XDG_CONFIG_HOME/Tolvane/Tolvane.conf in INI format. Every
// catalog opens it through here, so all read and write the same file.
namespace ProgramSettings {
QString filePath();
// A file with a line the INI reader cannot parse is never written: QSettings would rewrite it from
// the part it understood and drop the rest. Its readable values are served from memory instead
// (changes are not stored), and the lines are named in the log once, until the user mends them.
std::unique_ptr<QSettings> open();
// The lines of an INI text that do not parse, one sentence each: "Tolvane.conf 第 N 行无法解析：…，已忽略".
QStringList unparsableLines(const QByteArray &text);
} // namespace ProgramSettings
