#include "ThemeIconSource.h"

#include "Platform/ApplicationIcon.h"

#include <QPixmap>

QImage ThemeIconSource::image(const QString &iconName, QSize size, qreal devicePixelRatio) {
    // Qt's platforms here draw pixmaps off the main thread; the image crosses back to it.
    return ApplicationIcon::forIconName(iconName).pixmap(size, devicePixelRatio).toImage();
}
