#pragma once

// The monotonic clock auto-scrolling runs on, in seconds; tests substitute a fake one.
class AutoScrollClock {
  public:
    virtual ~AutoScrollClock() = default;
    virtual double now() const = 0;
    // The process-wide monotonic clock (never jumps with the wall clock).
    static const AutoScrollClock &system();
};
