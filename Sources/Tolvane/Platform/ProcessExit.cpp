#include "ProcessExit.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
// The children of `pid`, read from every thread's list (a child belongs to the thread that
// started it).
QList<pid_t> childrenOf(pid_t pid) {
    QList<pid_t> children;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks + QLatin1Char('/') + task + QStringLiteral("/children"));
        if (!file.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray &child : file.readAll().split(' '))
            if (const pid_t id = pid_t(child.trimmed().toLong()); id > 0) children.append(id);
    }
    return children;
}

// Depth first, so a helper cannot start another behind the kill.
void killTree(pid_t pid) {
    for (const pid_t child : childrenOf(pid)) {
        killTree(child);
        ::kill(child, SIGKILL);
    }
}
} // namespace

namespace ProcessExit {
void endNow(int status) {
    std::fflush(nullptr);
    killTree(::getpid());
    ::_exit(status);
}
} // namespace ProcessExit
