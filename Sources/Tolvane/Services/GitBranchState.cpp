/*
 * Converts a branch's standing against its upstream to and from JSON, and hashes it. Encoding
 * leaves out upstream when absent and upstreamGone when false. Decoding reads absent keys as those
 * defaults, but a key that is present and cannot be read fails the whole branch.
 */
#include "GitBranchState.h"

#include "JsonFields.h"

QJsonObject GitBranchState::toJson() const {
    QJsonObject object{{"name", name}, {"aheadCount", aheadCount}, {"behindCount", behindCount}};
    if (upstream) object.insert("upstream", *upstream);
    if (upstreamGone) object.insert("upstreamGone", true);
    return object;
}

std::optional<GitBranchState> GitBranchState::fromJson(const QJsonObject &object) {
    using namespace JsonFields;
    const auto name = string(object, QLatin1StringView("name"));
    if (!name) return std::nullopt;
    GitBranchState branch;
    branch.name = *name;
    if (object.contains(QLatin1String("upstream"))) {
        branch.upstream = string(object, QLatin1StringView("upstream"));
        if (!branch.upstream) return std::nullopt;
    }
    if (object.contains(QLatin1String("upstreamGone"))) {
        const auto gone = boolean(object, QLatin1StringView("upstreamGone"));
        if (!gone) return std::nullopt;
        branch.upstreamGone = *gone;
    }
    // Both counts go through one loop, and a missing count stays 0, e.g. {"name":"main"} decodes
    // with both counts 0.
    for (auto [key, target] : {std::pair{QLatin1StringView("aheadCount"), &branch.aheadCount},
                               std::pair{QLatin1StringView("behindCount"), &branch.behindCount}}) {
        if (!object.contains(key)) continue;
        const auto count = integer(object, key);
        if (!count) return std::nullopt;
        *target = *count;
    }
    return branch;
}

size_t qHash(const GitBranchState &branch, size_t seed) {
    // has_value() is hashed beside the value, so a missing upstream and an empty upstream string
    // hash apart.
    return qHashMulti(seed, branch.name, branch.upstream.value_or(QString()), branch.upstream.has_value(),
                      branch.upstreamGone, branch.aheadCount, branch.behindCount);
}
