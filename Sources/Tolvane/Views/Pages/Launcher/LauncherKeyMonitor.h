#pragma once

#include "Views/Kit/PageKeyMonitor.h"

#include <functional>

// The launcher page's keys: Ctrl+K (any letter case) asks for the search field and Alt+1…9
// select the tile wearing that badge, wherever the focus is; unless the search field has the
// focus, ←/↑ and →/↓ move the selection (whatever modifiers are held) and Return/Enter fire the
// selection. With the search field focused every other key goes on to it.
class LauncherKeyMonitor : public PageKeyMonitor {
  public:
    struct Handlers {
        std::function<void()> onCommandK;
        std::function<void(int)> onArrow; // −1 or +1
        std::function<void()> onEnter;
        std::function<bool()> searchFocused;
        std::function<void(int)> onAltDigit; // 1 … 9
        // False while another window of the program (a dialog) has the keys: they are its own.
        std::function<bool()> pageHasKeys;
    };

    explicit LauncherKeyMonitor(Handlers handlers);
    bool handleKey(int key, Qt::KeyboardModifiers modifiers) override;

  private:
    Handlers m_handlers;
};
