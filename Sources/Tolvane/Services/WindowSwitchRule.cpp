/*
 * Judges a switch done when the requested window, or one owned by it, is active, or is front-most
 * when the facts say it takes no focus.
 */
#include "WindowSwitchRule.h"

namespace {
bool isOrServes(quint32 requested, const std::optional<quint32> &window, const QList<quint32> &owners) {
    return window && (*window == requested || owners.contains(requested));
}
} // namespace

bool WindowSwitchRule::switched(quint32 requested, const ActivationFacts &facts) {
    if (isOrServes(requested, facts.activeWindow, facts.activeOwners)) return true;
    return !facts.takesFocus && isOrServes(requested, facts.topWindow, facts.topOwners);
}
