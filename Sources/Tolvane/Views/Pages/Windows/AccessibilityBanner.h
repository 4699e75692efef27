#pragma once

#include "Views/Kit/PermissionBanner.h"

// Shown on X11 while window titles are readable but the accessibility bus is off: why some
// windows may lack a title, and one "授权" button that switches the bus on.
class AccessibilityBanner : public PermissionBanner {
    Q_OBJECT
  public:
    explicit AccessibilityBanner(QWidget *parent = nullptr);

  Q_SIGNALS:
    void onAuthorize();
};
