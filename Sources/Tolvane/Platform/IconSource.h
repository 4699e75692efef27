#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Finds an application's icon by its desktop entry's Icon value and decodes it. Lookups read icon
// themes and image files, so they run on a worker thread, one at a time (Qt's icon theme lookup
// is not safe from two threads at once); tests give their own source.
class IconSource {
  public:
    virtual ~IconSource() = default;
    // The icon drawn `size` points large at `devicePixelRatio`; null when there is none to draw.
    virtual QImage image(const QString &iconName, QSize size, qreal devicePixelRatio) = 0;
};
