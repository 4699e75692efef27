#pragma once

#include "Services/LocalKeyMonitor.h"

#include <Qt>
#include <functional>

// The map page's keys: Ctrl+K (with any other modifiers), and without modifiers ↑, ↓, Return,
// keypad Enter and Escape. While attached it sees every key press of the program before its
// widgets do and swallows the keys it uses. The page attaches it only while it is displayed, so
// the windows page's switcher keys never meet it.
class MissionControlKeyMonitor {
  public:
    enum class Action { none, commandK, arrowDown, arrowUp, enter, escape };

    std::function<void()> onCommandK;
    std::function<void(int step)> onArrow;
    std::function<void()> onEnter;
    std::function<void()> onEscape;

    // Replaces any earlier installation.
    void attach();
    void detach() { m_monitor.stop(); }
    bool isAttached() const { return m_monitor.isRunning(); }

    // What a key press means on the map page; Action::none passes it on.
    static Action route(int key, Qt::KeyboardModifiers modifiers);
    // Runs the callback of a press; true when the press is swallowed.
    bool handle(int key, Qt::KeyboardModifiers modifiers);

  private:
    LocalKeyMonitor m_monitor;
};
