#pragma once

#include <functional>
#include <memory>

class KeyPressFilter;
class QKeyEvent;

// One key-press monitor inside this program: its handler sees each key press before the program's
// widgets and returns true to swallow it. Destroying the monitor removes it.
class LocalKeyMonitor {
  public:
    LocalKeyMonitor();
    ~LocalKeyMonitor();

    // Replaces any earlier monitor.
    void start(std::function<bool(const QKeyEvent &)> handler);
    void stop();
    bool isRunning() const { return monitor != nullptr; }

  private:
    std::unique_ptr<KeyPressFilter> monitor;
};
