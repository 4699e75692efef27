#pragma once

#include <QDateTime>
#include <cmath>

// Stored timestamps count seconds since 2001-01-01 00:00:00 UTC, as a double. A number no date can
// hold (1e300 in a hand-edited file, a forged commit time) gives an invalid QDateTime, never an
// out-of-range conversion.
namespace ReferenceDate {
constexpr qint64 unixOffsetSeconds = 978307200;

inline double secondsFromDateTime(const QDateTime &when) {
    return double(when.toMSecsSinceEpoch()) / 1000.0 - double(unixOffsetSeconds);
}

inline QDateTime dateTimeFromUnixSeconds(double unixSeconds) {
    const double milliseconds = unixSeconds * 1000.0;
    // Well inside qint64 (about 9.22e18) and QDateTime's own range.
    if (!std::isfinite(milliseconds) || std::abs(milliseconds) >= 9.0e18) return {};
    return QDateTime::fromMSecsSinceEpoch(qRound64(milliseconds), Qt::UTC);
}

inline QDateTime dateTimeFromSeconds(double seconds) {
    return dateTimeFromUnixSeconds(seconds + double(unixOffsetSeconds));
}
} // namespace ReferenceDate
