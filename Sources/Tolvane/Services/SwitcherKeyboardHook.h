#pragma once

#include "Services/LocalKeyMonitor.h"

#include <QPointer>
#include <Qt>

class SwitcherController;
class WindowCatalog;

// The switcher's keys while the windows page is on screen: Ctrl+1…9 focus a window by slot,
// ↑/↓ move the selection, Escape clears the search, Return/Enter commit. (Ctrl stands for the
// Command key of the help texts.) The page calls start() when shown and stop() when hidden.
class SwitcherKeyboardHook {
  public:
    SwitcherKeyboardHook(SwitcherController &switcher, WindowCatalog &catalog);

    void start();
    void stop();
    bool isRunning() const { return monitor.isRunning(); }
    // Acts on one key press; returns true when the press is used up (swallowed). A press it lets
    // through at most clamps the selection, so seeing it again as Qt hands it on is harmless.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);

  private:
    QPointer<SwitcherController> switcher;
    QPointer<WindowCatalog> catalog;
    LocalKeyMonitor monitor;
};
