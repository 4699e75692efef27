/*
 * Renders named symbols from bundled SVG resources as tinted pixmaps. The SVG source is read once
 * per name, then its stroke width and currentColor are rewritten for the requested weight and
 * colour. Rendered results go into QPixmapCache under a key of name, device size, colour and
 * weight. paint centres the pixmap at its logical size in a rectangle.
 */
#include "SymbolIcon.h"

#include "Services/Log.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <cmath>

namespace {
QString resourcePath(const QString &symbol) {
    return QStringLiteral(":/symbols/%1.svg").arg(symbol);
}

QByteArray svgSource(const QString &symbol) {
    // Empty sources are stored too, so a missing symbol is looked up and logged only once.
    static QHash<QString, QByteArray> sources;
    const auto found = sources.constFind(symbol);
    if (found != sources.constEnd()) return *found;
    QFile file(resourcePath(symbol));
    QByteArray source;
    if (file.open(QIODevice::ReadOnly))
        source = file.readAll();
    else
        qCInfo(lcTolvane) << "no icon for symbol" << symbol;
    sources.insert(symbol, source);
    return source;
}

// Stroke widths in the icons' 24-unit grid.
const char *strokeWidth(SymbolWeight weight) {
    switch (weight) {
    case SymbolWeight::Light:
        return "1.5";
    case SymbolWeight::Regular:
        return "1.8";
    case SymbolWeight::Medium:
        return "2";
    case SymbolWeight::Semibold:
        return "2.3";
    case SymbolWeight::Bold:
        return "2.6";
    }
    // Reached only for a value outside the enum.
    return "2";
}
} // namespace

bool SymbolIcon::exists(const QString &symbol) {
    return !svgSource(symbol).isEmpty();
}

SymbolWeight SymbolIcon::weightFor(QFont::Weight weight) {
    // Thresholds follow Qt's weight scale: 350 maps to Light, 400 to Regular, 650 to Semibold.
    if (weight < QFont::Normal) return SymbolWeight::Light;
    if (weight < QFont::Medium) return SymbolWeight::Regular;
    if (weight < QFont::DemiBold) return SymbolWeight::Medium;
    if (weight < QFont::Bold) return SymbolWeight::Semibold;
    return SymbolWeight::Bold;
}

qreal SymbolIcon::sideFor(qreal pointSize) {
    // 13 points gives round(14.95) = 15.
    return std::round(pointSize * 1.15);
}

QPixmap SymbolIcon::pixmap(const QString &symbol, qreal pointSize, const QColor &color, SymbolWeight weight,
                           qreal devicePixelRatio) {
    // The side is in device pixels, rounded up: 15 at ratio 2 gives 30.
    const int side = int(std::ceil(sideFor(pointSize) * devicePixelRatio));
    const QString key =
        QStringLiteral("symbol:%1:%2:%3:%4").arg(symbol).arg(side).arg(color.rgba(), 0, 16).arg(int(weight));
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) return cached;
    QByteArray source = svgSource(symbol);
    // Unknown symbols and non-positive sizes give a null pixmap, and nothing is cached for them.
    if (source.isEmpty() || side <= 0) return {};
    // Only attributes written exactly as stroke-width="2" take the weight's width.
    source.replace("stroke-width=\"2\"", QByteArray("stroke-width=\"") + strokeWidth(weight) + '"');
    // HexRgb drops the alpha, which is applied instead through the painter's opacity below.
    source.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(source);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(color.alphaF());
        renderer.render(&painter, QRectF(0, 0, side, side));
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // Marks the pixmap as high-density, so it draws at its logical side.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void SymbolIcon::paint(QPainter &painter, const QRectF &rect, const QString &symbol, qreal pointSize,
                       const QColor &color, SymbolWeight weight) {
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap icon = pixmap(symbol, pointSize, color, weight, dpr);
    if (icon.isNull()) return;
    const qreal side = sideFor(pointSize);
    // A square of the logical side is centred on rect, whatever rect's own size.
    const QRectF target(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter.drawPixmap(target, icon, QRectF(icon.rect()));
}
