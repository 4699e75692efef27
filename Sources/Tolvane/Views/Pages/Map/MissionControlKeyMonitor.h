#pragma once

#include "Views/Kit/PageKeyMonitor.h"

#include <functional>

// The map page's keys: Ctrl+K (with any other modifiers), and without modifiers ↑, ↓, Return,
// keypad Enter and Escape; it swallows the keys it uses. The page starts it only while it is
// displayed, so the windows page's switcher keys never meet it.
class MissionControlKeyMonitor : public PageKeyMonitor {
  public:
    enum class Action { none, commandK, arrowDown, arrowUp, enter, escape };

    struct Handlers {
        std::function<void()> onCommandK;
        std::function<void(int step)> onArrow;
        std::function<void()> onEnter;
        std::function<void()> onEscape;
    };

    explicit MissionControlKeyMonitor(Handlers handlers);

    // What a key press means on the map page; Action::none passes it on.
    static Action route(int key, Qt::KeyboardModifiers modifiers);
    bool handleKey(int key, Qt::KeyboardModifiers modifiers) override;

  private:
    Handlers m_handlers;
};
