#pragma once

#include "Views/Kit/PageKeyMonitor.h"

#include <QPointer>

class SwitcherController;
class WindowCatalog;

// The switcher's keys while the windows page is on screen: Ctrl+1…9 focus a window by slot,
// ↑/↓ move the selection, Escape clears the search (and, after a summon, dismisses the switcher,
// giving the focus back), Return/Enter commit. The page starts it when shown and stops it when
// hidden.
class SwitcherKeyboardHook : public PageKeyMonitor {
  public:
    SwitcherKeyboardHook(SwitcherController &switcher, WindowCatalog &catalog);

    // A press it lets through at most clamps the selection, so seeing it again as Qt hands it on
    // is harmless.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers) override;

  private:
    QPointer<SwitcherController> m_switcher;
    QPointer<WindowCatalog> m_catalog;
};
