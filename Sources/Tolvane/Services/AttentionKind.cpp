/*
 * Maps each attention kind to the stable text name used in stored settings, and back.
 */
#include "AttentionKind.h"

#include "EnumRawValue.h"

namespace AttentionKinds {
// The names are the enum's case names and appear in stored silence keys, so renaming one makes
// stored silences of that kind drop on load.
QString rawValue(AttentionKind kind) {
    switch (kind) {
    case AttentionKind::unknown:
        return QStringLiteral("unknown");
    case AttentionKind::operation:
        return QStringLiteral("operation");
    case AttentionKind::uncommitted:
        return QStringLiteral("uncommitted");
    case AttentionKind::untracked:
        return QStringLiteral("untracked");
    case AttentionKind::unpushed:
        return QStringLiteral("unpushed");
    case AttentionKind::localOnly:
        return QStringLiteral("localOnly");
    case AttentionKind::noUpstream:
        return QStringLiteral("noUpstream");
    case AttentionKind::upstreamGone:
        return QStringLiteral("upstreamGone");
    case AttentionKind::behind:
        return QStringLiteral("behind");
    case AttentionKind::stash:
        return QStringLiteral("stash");
    case AttentionKind::fetchFailed:
        return QStringLiteral("fetchFailed");
    }
    // Reached only for a value outside the enum; gives an empty string.
    return {};
}

std::optional<AttentionKind> fromRawValue(const QString &raw) {
    // Goes through allCases, so a kind missing from that list can never be parsed back.
    return enumFromRawValue(allCases, rawValue, raw);
}
} // namespace AttentionKinds
