#pragma once

#include "Services/LocalKeyMonitor.h"

#include <Qt>
#include <functional>

// The launcher page's keys, seen before any widget while the page is on screen: Ctrl+K (the
// Command-K of the help texts, any letter case) asks for the search field; unless the search
// field has the focus, ←/↑ and →/↓ move the selection (whatever modifiers are held) and
// Return/Enter fire the selection. With the search field focused every other key goes on to it.
class LauncherKeyMonitor {
  public:
    struct Handlers {
        std::function<void()> onCommandK;
        std::function<void(int)> onArrow; // −1 or +1
        std::function<void()> onEnter;
        std::function<bool()> searchFocused;
    };

    explicit LauncherKeyMonitor(Handlers handlers);
    void start();
    void stop();
    bool isRunning() const { return m_monitor.isRunning(); }
    // Acts on one key press; true when it is used up.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);

  private:
    Handlers m_handlers;
    LocalKeyMonitor m_monitor;
};
