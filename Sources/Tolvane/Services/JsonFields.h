#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <optional>

// Strict readers for the record decoders: a missing key or a value of the wrong type is absent.
namespace JsonFields {
inline std::optional<QString> string(const QJsonObject &object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    if (!value.isString()) return std::nullopt;
    return value.toString();
}

inline std::optional<double> number(const QJsonObject &object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    if (!value.isDouble()) return std::nullopt;
    return value.toDouble();
}

inline std::optional<qint64> integer(const QJsonObject &object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    // Range first: converting 1e300 to qint64 would be undefined. 2^63 itself does not fit.
    if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0) || number != std::trunc(number))
        return std::nullopt;
    return qint64(number);
}

inline std::optional<bool> boolean(const QJsonObject &object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    if (!value.isBool()) return std::nullopt;
    return value.toBool();
}
} // namespace JsonFields
