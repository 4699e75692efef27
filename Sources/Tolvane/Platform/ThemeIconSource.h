#pragma once

#include "Platform/IconSource.h"

// The icons of the desktop: the icon theme, the XDG icon folders and files (ApplicationIcon).
class ThemeIconSource : public IconSource {
  public:
    QImage image(const QString &iconName, QSize size, qreal devicePixelRatio) override;
};
