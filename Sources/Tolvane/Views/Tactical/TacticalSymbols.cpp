#include "TacticalSymbols.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace TacticalSymbols {
QImage mask(const QString &name, qreal pixelSize, QFont::Weight, qreal scale) {
    // The bundled icons are registered under their symbol names by the icon table.
    const QString path = QStringLiteral(":/symbols/") + name + QStringLiteral(".svg");
    if (!QFile::exists(path)) return {};
    QSvgRenderer renderer(path);
    const int side = int(std::ceil(std::round(pixelSize * 1.15) * scale));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}
} // namespace TacticalSymbols
