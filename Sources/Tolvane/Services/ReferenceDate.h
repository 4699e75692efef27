#pragma once

#include <QDateTime>

// Stored timestamps count seconds since 2001-01-01 00:00:00 UTC, as a double.
namespace ReferenceDate {
constexpr qint64 unixOffsetSeconds = 978307200;

inline double secondsFromDateTime(const QDateTime &when) {
    return double(when.toMSecsSinceEpoch()) / 1000.0 - double(unixOffsetSeconds);
}

inline QDateTime dateTimeFromSeconds(double seconds) {
    return QDateTime::fromMSecsSinceEpoch(qRound64((seconds + double(unixOffsetSeconds)) * 1000.0),
                                          Qt::UTC);
}

inline QDateTime dateTimeFromUnixSeconds(double unixSeconds) {
    return QDateTime::fromMSecsSinceEpoch(qRound64(unixSeconds * 1000.0), Qt::UTC);
}
} // namespace ReferenceDate
