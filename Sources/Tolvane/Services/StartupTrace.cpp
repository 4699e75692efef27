#include "StartupTrace.h"

#include "Services/Log.h"

#include <QFile>
#include <QSet>
#include <ctime>
#include <unistd.h>

namespace {
// The process's start in milliseconds on the boot clock (field 22 of /proc/self/stat).
qint64 processStartMs() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = stat.readAll().split(')').last().split(' ');
    return fields.value(20).toLongLong() * 1000 / sysconf(_SC_CLK_TCK);
}

qint64 nowMs() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
} // namespace

void StartupTrace::mark(const char *milestone) {
    static const bool enabled = qEnvironmentVariableIntValue("TOLVANE_STARTUP_TRACE") == 1;
    if (!enabled) return;
    static QSet<QByteArray> seen;
    if (seen.contains(milestone)) return;
    seen.insert(milestone);
    static const qint64 start = processStartMs();
    qCInfo(lcTolvane, "startup: %s at %lld ms", milestone, static_cast<long long>(nowMs() - start));
}
