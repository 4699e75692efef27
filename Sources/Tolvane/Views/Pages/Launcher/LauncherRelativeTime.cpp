/*
 * Turns the signed gap between two times into a whole count of the largest unit that fits,
 * followed by 前 for the past or 后 for the future, or 现在 when under a second.
 */
#include "LauncherRelativeTime.h"

#include <array>

namespace LauncherRelativeTime {
QString phrase(const QDateTime &date, const QDateTime &now) {
    // The value is positive when date lies before now, which marks the past.
    const qint64 signedSeconds = date.secsTo(now);
    const bool past = signedSeconds >= 0;
    const qint64 seconds = past ? signedSeconds : -signedSeconds;
    if (seconds < 1) return QStringLiteral("现在");
    struct Unit {
        qint64 seconds;
        const char16_t *name;
    };
    // Units run largest first, with a month of 30 days and a year of 365. A gap of 90000 s first
    // fits 86400 and, with integer division, gives 1天前.
    static constexpr std::array<Unit, 7> units{{{365 * 86400, u"年"},
                                                {30 * 86400, u"个月"},
                                                {7 * 86400, u"周"},
                                                {86400, u"天"},
                                                {3600, u"小时"},
                                                {60, u"分钟"},
                                                {1, u"秒"}}};
    for (const Unit &unit : units)
        if (seconds >= unit.seconds)
            return QString::number(seconds / unit.seconds) + QString::fromUtf16(unit.name) +
                   (past ? QStringLiteral("前") : QStringLiteral("后"));
    return QStringLiteral("现在");
}
} // namespace LauncherRelativeTime
