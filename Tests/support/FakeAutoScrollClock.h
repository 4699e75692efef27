#pragma once

#include "Views/Kit/AutoScrollClock.h"

// A clock that moves only when a test advances it.
class FakeAutoScrollClock final : public AutoScrollClock {
  public:
    double now() const override { return m_now; }
    void advance(double seconds) { m_now += seconds; }
    void set(double seconds) { m_now = seconds; }

  private:
    double m_now = 1000.0;
};
