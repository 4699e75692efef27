/*
 * Tests a search query as a substring of an action's lower-cased texts.
 */
#include "LauncherAction.h"

bool LauncherAction::matchesQuery(const QString &query) const {
    // Only the texts are lowered; an upper-case query never matches.
    const auto contains = [&query](const QString &text) { return text.toLower().contains(query); };
    return contains(name) || contains(summary) || contains(contextLabel) ||
           contains(LauncherProtocols::displayLabel(protocolKind)) ||
           std::any_of(tags.begin(), tags.end(), contains);
}
