#pragma once

#include <QByteArray>
#include <QSettings>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class SupportFileWriter;

// The program's user-defaults store: $XDG_CONFIG_HOME/Tolvane/Tolvane.conf in INI format. Every
// catalog opens it through here, so all read and write the same file.
namespace ProgramSettings {
QString filePath();
// A file with a line the INI reader cannot parse is never written: QSettings would rewrite it from
// the part it understood and drop the rest. Its readable values are served from memory instead
// (changes are not stored), and the lines are named in the log once, until the user mends them.
std::unique_ptr<QSettings> open();
// What keeps the file as it is now from being written, one sentence per line the reader cannot
// parse; empty while the file reads whole.
QStringList problems();
// Writes `values` (key → value) on the writer's thread, through open(), so the main thread never
// waits for the disk and a file that open() would not write stays as it is. Only these keys are
// written; the others stay as the file has them; a key given an invalid QVariant is removed. A
// store of the same keys that has not started yet is replaced by this one.
void store(SupportFileWriter &writer, const QVariantMap &values);
// The lines of an INI text that do not parse, one sentence each: "Tolvane.conf 第 N 行无法解析：…，已忽略".
QStringList unparsableLines(const QByteArray &text);
} // namespace ProgramSettings
