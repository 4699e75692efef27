#pragma once

#include <optional>

// Runs a display-less command such as `tolvane scan` when argv names one and returns its exit
// code; returns nothing when the windowed program should start instead.
std::optional<int> runHeadlessCommand(int argc, char *argv[]);
