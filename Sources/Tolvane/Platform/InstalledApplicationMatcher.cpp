#include "InstalledApplicationMatcher.h"

#include "Platform/DesktopEntries.h"

std::shared_ptr<const RunningApplicationMatcher> InstalledApplicationMatcher::get() {
    QMutexLocker lock(&mutex);
    if (!matcher || expiry.hasExpired()) {
        matcher = std::make_shared<const RunningApplicationMatcher>(
            DesktopEntries::scan(DesktopEntries::applicationFolders()));
        expiry.setRemainingTime(60 * 1000);
    }
    return matcher;
}
