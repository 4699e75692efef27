#pragma once

#include "Views/Kit/PermissionBanner.h"

// Shown where the desktop lists no windows to this program: GNOME on Wayland, where no grant can
// change that, so it only says what still works; KWin, which grants the list to the programs whose
// installed desktop entry asks for it.
class WindowListBanner : public PermissionBanner {
    Q_OBJECT
  public:
    // `backendName` as the window server names itself ("KWin", "GNOME: 仅应用").
    explicit WindowListBanner(const QString &backendName, QWidget *parent = nullptr);
};
