#pragma once

#include "Views/Kit/PermissionBanner.h"

// Shown while window titles are readable but the accessibility switch is off: one "授权" button.
class AccessibilityBanner : public PermissionBanner {
    Q_OBJECT
  public:
    explicit AccessibilityBanner(QWidget *parent = nullptr);

  Q_SIGNALS:
    void onAuthorize();
};
