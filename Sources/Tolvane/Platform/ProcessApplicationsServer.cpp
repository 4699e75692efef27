/*
 * Stands in for a window list by scanning /proc for this user's processes whose program matches an
 * installed application, keeping the oldest pid per application.
 */
#include "ProcessApplicationsServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <functional>

#include <unistd.h>

QList<RunningWindowOwner> ProcessApplicationsServer::runningWindowOwners() {
    // Holds its own reference to the matcher for the whole scan.
    const std::shared_ptr<const RunningApplicationMatcher> matcher = installed.get();
    const qint64 self = QCoreApplication::applicationPid();
    // The oldest process of each application: a browser's or an editor's helpers come later.
    QHash<QString, qint64> oldestByEntry;
    const QString procRoot = QStringLiteral("/proc");
    const QStringList names = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        bool isNumber = false;
        const qint64 pid = name.toLongLong(&isNumber);
        // Skips non-numeric entries such as "self", this program, and processes owned by other
        // users.
        if (!isNumber || pid == self || QFileInfo(procRoot + QLatin1Char('/') + name).ownerId() != getuid())
            continue;
        // The owner carries only a pid, so only the executable match in entryFor can apply.
        const DesktopEntry *entry = matcher->entryFor({quint32(pid), pid, {}, {}, {}});
        if (!entry) continue;
        qint64 &oldest = oldestByEntry[entry->identifier()];
        // 0 marks an entry just created by operator[]; a lower pid is taken as older.
        if (oldest == 0 || pid < oldest) oldest = pid;
    }
    QList<qint64> pids = oldestByEntry.values();
    // Descending pids put the newest application first.
    std::sort(pids.begin(), pids.end(), std::greater<>());
    QList<RunningWindowOwner> owners;
    for (qint64 pid : pids)
        owners.append({quint32(pid), pid, {}, {}, {}});
    return owners;
}
