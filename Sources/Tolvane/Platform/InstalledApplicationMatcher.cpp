/*
 * Names window owners from the installed desktop entries, using a matcher built from a scan of the
 * application folders and kept for one minute. get rebuilds the matcher under the mutex when there
 * is none or it has expired. nameOwners maps every window id of each matched application to that
 * application, then copies its name and icon name onto the windows with those ids.
 */
#include "InstalledApplicationMatcher.h"

#include "Platform/DesktopEntries.h"

#include <QHash>

std::shared_ptr<const RunningApplicationMatcher> InstalledApplicationMatcher::get() {
    QMutexLocker lock(&mutex);
    if (!matcher || expiry.hasExpired()) {
        matcher = std::make_shared<const RunningApplicationMatcher>(
            DesktopEntries::scan(DesktopEntries::applicationFolders()));
        expiry.setRemainingTime(60 * 1000);
    }
    // Callers hold their own shared_ptr, so a rebuild by another thread does not free a matcher
    // that is still in use.
    return matcher;
}

void InstalledApplicationMatcher::nameOwners(QList<ServerWindow> &windows,
                                             const QList<RunningWindowOwner> &owners) {
    QHash<quint32, RunningApplication> applications;
    for (const RunningApplication &application : get()->match(owners))
        for (quint32 number : application.windowIds)
            applications.insert(number, application);
    // Windows no application matched keep the owner name and icon name they already had.
    for (ServerWindow &window : windows) {
        const auto application = applications.constFind(window.number);
        if (application == applications.cend()) continue;
        window.ownerName = application->name;
        window.ownerIconName = application->entry ? application->entry->iconName : QString();
    }
}
