#pragma once

#include "Views/Kit/PermissionBanner.h"

// Shown on X11 while the window list holds no title at all and the accessibility bus is off:
// read the list again, or switch the bus on.
class TitlePermissionBanner : public PermissionBanner {
    Q_OBJECT
  public:
    explicit TitlePermissionBanner(QWidget *parent = nullptr);

  Q_SIGNALS:
    void onRecheck();
    void onAccessibility();
};
