#pragma once

#include <optional>

class AutoScrollClock;

// The auto-scroll state machine of a vertical list, free of widgets: the list creeps down at
// `speed` points per second, rests 1.2 s at the end, jumps to the top, waits 0.7 s and creeps
// again; a user wheel or click pauses it for 4 s. Each step moves at most 0.08 s worth of
// distance, so a stalled main thread never makes it jump; content overflowing by 8 points or
// less never moves. Deadlines and step times both use the injected monotonic clock.
class AutoScrollMotion {
  public:
    static constexpr double maxStepSeconds = 0.08;
    static constexpr double interactionPause = 4.0;
    static constexpr double endHold = 1.2;
    static constexpr double restartPause = 0.7;
    static constexpr double endTolerance = 0.5;
    static constexpr double minimumOverflow = 8.0;

    explicit AutoScrollMotion(const AutoScrollClock &clock);
    void setSpeed(double pointsPerSecond) { m_speed = pointsPerSecond; }
    double speed() const { return m_speed; }

    // Called when ticking (re)starts: steps count from now, any end hold is dropped.
    void start();
    // Called when ticking stops.
    void stop();
    void userInteracted();

    // One tick, given the current offset and the content's overflow (content − viewport);
    // returns the offset to scroll to, or nothing when the list stays where it is.
    std::optional<double> tick(double offset, double overflow);

    bool isPaused() const;
    bool isHoldingAtEnd() const { return m_holdingAtEnd; }

  private:
    const AutoScrollClock &m_clock;
    double m_speed = 22;
    double m_pauseUntil = -1e300;
    bool m_holdingAtEnd = false;
    double m_holdAtEndUntil = -1e300;
    double m_lastTick = 0;
};
