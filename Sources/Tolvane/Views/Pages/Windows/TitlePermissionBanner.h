#pragma once

#include "Views/Kit/PermissionBanner.h"

// Shown while neither window titles nor the accessibility switch are available: offers both.
class TitlePermissionBanner : public PermissionBanner {
    Q_OBJECT
  public:
    explicit TitlePermissionBanner(QWidget *parent = nullptr);

  Q_SIGNALS:
    void onScreenCapture();
    void onAccessibility();
};
