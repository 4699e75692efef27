#pragma once

// Sizes the shell and the pages must agree on.
namespace HalvexMetrics {
// The band across the top of the window that holds the window controls and moves the window.
inline constexpr int titleBandHeight = 28;
} // namespace HalvexMetrics
