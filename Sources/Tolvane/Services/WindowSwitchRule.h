#pragma once

#include "Platform/WindowServer.h"

// Whether a window switch happened. A window manager that is asked to activate a window may
// focus its modal dialog instead, and never focuses a window that takes no input (an ICCCM "no
// input" window such as xclock): it only raises it.
namespace WindowSwitchRule {
// The requested window, or a window transient for it, is active; or, for a window that does not
// take the focus, it (or a window transient for it) is the front-most window.
bool switched(quint32 requested, const ActivationFacts &facts);
} // namespace WindowSwitchRule
