#pragma once

// The end of the windowed program, once its own objects are gone: every process it started and
// that still runs (the web engine's helpers, a git call) is killed, and the process ends at once,
// without the web engine's orderly shutdown, which joins a dozen threads of its own and takes
// hundreds of milliseconds on a busy machine. The web engine's profile is off the record: it has
// nothing to write.
namespace ProcessExit {
[[noreturn]] void endNow(int status);
} // namespace ProcessExit
