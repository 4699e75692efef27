/*
 * Reads a process's names from its comm, exe and cmdline files under /proc, each one optional,
 * giving empty results for non-positive pids or unreadable files.
 */
#include "ProcessInfo.h"

#include <QFile>
#include <QFileInfo>

namespace {
QString procPath(qint64 pid, const char *leaf) {
    return QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(leaf));
}
} // namespace

namespace ProcessInfo {
QString commandName(qint64 pid) {
    if (pid <= 0) return {};
    QFile file(procPath(pid, "comm"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

QStringList executableNames(qint64 pid) {
    if (pid <= 0) return {};
    QStringList names;
    const QString executable = QFileInfo(procPath(pid, "exe")).symLinkTarget();
    if (!executable.isEmpty())
        names.append(QFileInfo(executable.section(QLatin1String(" (deleted)"), 0, 0)).fileName());
    QFile commandLine(procPath(pid, "cmdline"));
    if (commandLine.open(QIODevice::ReadOnly)) {
        // Arguments are NUL-separated; only the first 4096 bytes are read.
        const QByteArray firstArgument = commandLine.read(4096).split('\0').value(0);
        if (!firstArgument.isEmpty()) names.append(QFileInfo(QString::fromUtf8(firstArgument)).fileName());
    }
    const QString command = commandName(pid);
    if (!command.isEmpty()) names.append(command);
    // Keeps the first occurrence, so the order stays executable, first argument, command name.
    names.removeDuplicates();
    return names;
}
} // namespace ProcessInfo
