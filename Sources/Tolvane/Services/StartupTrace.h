#pragma once

// Milestones of the program's start, each logged once with the milliseconds since its process
// started and the CPU its main process used so far, when TOLVANE_STARTUP_TRACE=1 ("startup: window
// painted at 812 ms (main process CPU 640 ms)"). bench/map-startup reads them.
namespace StartupTrace {
void mark(const char *milestone);
}
