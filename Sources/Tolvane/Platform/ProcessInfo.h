#pragma once

#include <QString>
#include <QStringList>

// What /proc tells about a process; empty when it is gone or not ours to read.
namespace ProcessInfo {
// The base names its program goes by: the executable it runs, the first argument of its command
// line (a script's name), and its kernel command name; duplicates removed.
QStringList executableNames(qint64 pid);
// The kernel's short command name ("xeyes").
QString commandName(qint64 pid);
} // namespace ProcessInfo
