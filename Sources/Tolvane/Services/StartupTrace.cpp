/*
 * Logs each named start-up milestone once, timed from the process start that the kernel records,
 * together with the CPU used so far; both values come from /proc/self/stat.
 */
#include "StartupTrace.h"

#include "Services/Log.h"

#include <QFile>
#include <QSet>
#include <ctime>
#include <unistd.h>

namespace {
// The fields of /proc/self/stat after the command name: field N of proc(5) is at N - 2.
QList<QByteArray> ownStat() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    // Splitting after the last ')' skips the command name, which may contain spaces. The leading
    // space leaves an empty first item, so field 3 lands at index 1.
    return stat.readAll().split(')').last().split(' ');
}

qint64 ticksToMs(const QByteArray &ticks) {
    // Converts clock ticks to milliseconds: 250 ticks at 100 per second give 2500 ms.
    return ticks.toLongLong() * 1000 / sysconf(_SC_CLK_TCK);
}

// The process's start in milliseconds on the boot clock.
qint64 processStartMs() {
    return ticksToMs(ownStat().value(20));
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
    const QList<QByteArray> stat = ownStat();
    const qint64 cpu = ticksToMs(stat.value(12)) + ticksToMs(stat.value(13));
    qCInfo(lcTolvane, "startup: %s at %lld ms (main process CPU %lld ms)", milestone,
           static_cast<long long>(nowMs() - start), static_cast<long long>(cpu));
}
