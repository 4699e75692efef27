#pragma once

#include <QString>
#include <iterator>
#include <optional>
#include <type_traits>

// The case of an enum stored as text: the one of `allCases` whose `rawValue` is `raw`, or nothing
// for text no case writes (an older or hand-edited file).
template <typename Cases, typename RawValue>
auto enumFromRawValue(const Cases &allCases, RawValue rawValue, const QString &raw)
    -> std::optional<std::decay_t<decltype(*std::begin(allCases))>> {
    for (const auto value : allCases)
        if (rawValue(value) == raw) return value;
    return std::nullopt;
}
