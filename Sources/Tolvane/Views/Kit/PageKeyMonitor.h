#pragma once

#include "Services/LocalKeyMonitor.h"

#include <Qt>

// The keys of one page: while started, handleKey() sees every key press of the program before
// its widgets do, and a press it reports as used up goes no further. A page starts its monitor
// when it is shown and stops it when hidden, so no two pages' keys meet. Subclasses decide what
// a press means and whom to tell.
class PageKeyMonitor {
    Q_DISABLE_COPY_MOVE(PageKeyMonitor)
  public:
    PageKeyMonitor() = default;
    virtual ~PageKeyMonitor() = default;

    // Replaces any earlier start.
    void start();
    void stop() { m_monitor.stop(); }
    bool isRunning() const { return m_monitor.isRunning(); }
    // Acts on one key press; true when the press is used up (swallowed).
    virtual bool handleKey(int key, Qt::KeyboardModifiers modifiers) = 0;

  private:
    LocalKeyMonitor m_monitor;
};
