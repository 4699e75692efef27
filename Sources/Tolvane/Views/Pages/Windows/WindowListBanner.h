#pragma once

#include "Views/Kit/PermissionBanner.h"

// Shown where the desktop lists no windows to other programs at all (GNOME on Wayland): no grant
// can change that, so it only says what still works.
class WindowListBanner : public PermissionBanner {
    Q_OBJECT
  public:
    explicit WindowListBanner(QWidget *parent = nullptr);
};
