/*
 * Builds four lookup tables from the desktop entries once, three of them lower-cased, then finds
 * an owner's entry by trying its WM_CLASS parts and app id against those three before falling back
 * to the process's executable names. match groups owners into applications by pid, or by app id
 * when there is none, in first-seen order.
 */
#include "RunningApplicationMatcher.h"

#include "ProcessInfo.h"

namespace {
void insertFirst(QHash<QString, qsizetype> &index, const QString &key, qsizetype position) {
    // Empty keys are never indexed, and an earlier entry keeps a key that a later one also has.
    if (!key.isEmpty() && !index.contains(key)) index.insert(key, position);
}
} // namespace

RunningApplicationMatcher::RunningApplicationMatcher(QList<DesktopEntry> entries,
                                                     ExecutableNames executableNames, CommandName commandName)
    : m_entries(std::move(entries)),
      m_executableNames(executableNames ? std::move(executableNames)
                                        : ExecutableNames(ProcessInfo::executableNames)),
      m_commandName(commandName ? std::move(commandName) : CommandName(ProcessInfo::commandName)) {
    for (qsizetype position = 0; position < m_entries.size(); ++position) {
        const DesktopEntry &entry = m_entries.at(position);
        insertFirst(m_byWMClass, entry.startupWMClass.toLower(), position);
        insertFirst(m_byIdentifier, entry.identifier().toLower(), position);
        // The last dotted part: "org.gnome.Nautilus" gives "nautilus"; an id without dots is
        // indexed whole.
        insertFirst(m_byIdentifierTail, entry.identifier().section(QLatin1Char('.'), -1).toLower(), position);
        insertFirst(m_byExecutable, entry.executable, position);
    }
}

const DesktopEntry *RunningApplicationMatcher::entryFor(const RunningWindowOwner &owner) const {
    const QStringList classes = {owner.wmClassClass.toLower(), owner.wmClassName.toLower(),
                                 owner.appId.toLower()};
    // The table is the outer loop, so a StartupWMClass hit on any of the three names beats an
    // identifier hit.
    for (const auto *index : {&m_byWMClass, &m_byIdentifier, &m_byIdentifierTail})
        for (const QString &wmClass : classes)
            if (const auto found = index->constFind(wmClass); !wmClass.isEmpty() && found != index->cend())
                return &m_entries.at(*found);
    // Without a pid, as on wlroots, there is no process to read.
    if (owner.pid <= 0) return nullptr;
    for (const QString &executable : m_executableNames(owner.pid))
        if (const auto found = m_byExecutable.constFind(executable); found != m_byExecutable.cend())
            return &m_entries.at(*found);
    return nullptr;
}

QList<RunningApplication> RunningApplicationMatcher::match(const QList<RunningWindowOwner> &owners) const {
    QList<RunningApplication> applications;
    // One application per process; on Wayland, where processes are not told, per app id.
    QHash<QString, qsizetype> positionOfOwner;
    for (const RunningWindowOwner &owner : owners) {
        if (owner.pid <= 0 && owner.appId.isEmpty()) continue;
        // Pid 1234 gives "1234" and app id "foot" gives "@foot", so the two kinds of key cannot
        // collide.
        const QString key = owner.pid > 0 ? QString::number(owner.pid) : QLatin1Char('@') + owner.appId;
        if (const auto known = positionOfOwner.constFind(key); known != positionOfOwner.cend()) {
            // A process already seen gains this window behind its earlier ones, which keeps
            // front-most first.
            applications[*known].windowIds.append(owner.windowId);
            continue;
        }
        RunningApplication application;
        application.pid = owner.pid;
        application.windowIds = {owner.windowId};
        if (const DesktopEntry *entry = entryFor(owner)) {
            application.entry = *entry;
            application.name = entry->name;
        } else {
            // When the app id is empty the pid is positive, as checked above, so the command name
            // is read from a real process.
            application.name = !owner.appId.isEmpty()         ? owner.appId
                               : owner.wmClassClass.isEmpty() ? m_commandName(owner.pid)
                                                              : owner.wmClassClass;
        }
        positionOfOwner.insert(key, applications.size());
        applications.append(application);
    }
    return applications;
}
