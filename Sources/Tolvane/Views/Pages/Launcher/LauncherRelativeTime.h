#pragma once

#include <QDateTime>
#include <QString>

// A short Chinese phrase for how far `date` lies from `now`, in its largest whole unit:
// "5小时前", "3天前", "2周前", "10分钟后"; "现在" within a second.
namespace LauncherRelativeTime {
QString phrase(const QDateTime &date, const QDateTime &now);
} // namespace LauncherRelativeTime
