/*
 * Paints soft glows and drop shadows by drawing a shape's coverage into an offscreen premultiplied
 * layer, blurring it, tinting it and compositing it back. The layer works in device pixels, so the
 * blur radius is scaled by the painter's transform and pixel ratio. The blur is three horizontal
 * and vertical box passes with running sums. glow and dropShadow only turn a path into a black
 * fill and hand it to blurredCoverage; cornerBracket is plain path geometry.
 */
#include "GlowPainter.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <cmath>
#include <vector>

namespace {
// One horizontal box pass over each row of a premultiplied ARGB32 image; `transpose` walks
// columns instead.
void boxPass(QImage &image, int half, bool columns) {
    const int lines = columns ? image.width() : image.height();
    const int length = columns ? image.height() : image.width();
    // Every sum is divided by the full window, even near the ends, where the positions outside the
    // line add nothing; edges fade as if bordered by transparency. With half 2, the window is 5.
    const int window = 2 * half + 1;
    std::vector<quint32> line(length);
    auto pixel = [&](int lineIndex, int position) -> quint32 & {
        const int x = columns ? lineIndex : position;
        const int y = columns ? position : lineIndex;
        return reinterpret_cast<quint32 *>(image.scanLine(y))[x];
    };
    for (int l = 0; l < lines; ++l) {
        // The line is copied first because the loop below writes blurred pixels back into the
        // image while the running sum still needs the unblurred neighbours.
        for (int p = 0; p < length; ++p)
            line[p] = pixel(l, p);
        int sums[4] = {0, 0, 0, 0};
        auto add = [&](int position, int sign) {
            if (position < 0 || position >= length) return;
            const quint32 v = line[position];
            for (int c = 0; c < 4; ++c)
                sums[c] += sign * int((v >> (8 * c)) & 0xff);
        };
        // Primes the sum for position 0 with positions -half..half, so out-of-range ones are
        // skipped.
        for (int p = -half; p <= half; ++p)
            add(p, 1);
        for (int p = 0; p < length; ++p) {
            quint32 out = 0;
            for (int c = 0; c < 4; ++c)
                out |= quint32(sums[c] / window) << (8 * c);
            pixel(l, p) = out;
            // Slides the window one step: the leftmost sample leaves and the one at p + half + 1
            // enters.
            add(p - half, -1);
            add(p + half + 1, 1);
        }
    }
}

void paintBlurred(QPainter &painter, const QPainterPath &shape, const QColor &color, qreal radius,
                  qreal strokeWidth, const QPointF &offset) {
    if (shape.isEmpty()) return;
    QPainterPath filled = shape;
    // With a width, the outline of the shape is blurred instead of its filled interior.
    if (strokeWidth > 0) {
        QPainterPathStroker stroker;
        stroker.setWidth(strokeWidth);
        stroker.setCapStyle(Qt::SquareCap);
        stroker.setJoinStyle(Qt::MiterJoin);
        filled = stroker.createStroke(shape);
    }
    // Coverage is painted black; only its alpha matters, because the colour is applied after
    // blurring.
    GlowPainter::blurredCoverage(painter, filled.boundingRect(), color, radius, offset,
                                 [&filled](QPainter &layer) { layer.fillPath(filled, Qt::black); });
}
} // namespace

void GlowPainter::blurredCoverage(QPainter &painter, const QRectF &bounds, const QColor &color, qreal radius,
                                  const QPointF &offset, const std::function<void(QPainter &)> &draw) {
    if (color.alpha() == 0 || bounds.isEmpty()) return;
    // Drawn at the painter's full resolution, scaling included, so the glow stays as sharp as
    // what it surrounds.
    const qreal deviceRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The square root of the determinant gives one scale factor for the transform; a 2× scale on a
    // ratio-2 screen gives 4.
    const qreal scale = deviceRatio * std::sqrt(std::abs(painter.transform().determinant()));
    // Leaves room for the blur to spread past the shape; radius 8 pads 13 on each side.
    const qreal pad = radius * 1.5 + 1;
    const QRectF area = bounds.adjusted(-pad, -pad, pad, pad);
    const QSize pixels((area.size() * scale).toSize() + QSize(1, 1));
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    // An image that cannot be allocated leaves the call with nothing drawn.
    if (layer.isNull()) return;
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        layerPainter.scale(scale, scale);
        layerPainter.translate(-area.topLeft());
        draw(layerPainter);
    }
    blur(layer, radius * scale);
    {
        QPainter tint(&layer);
        // SourceIn keeps the blurred alpha and replaces every colour with `color`, premultiplied.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(layer.rect(), color);
    }
    // The layer is drawn back at its logical size, with pixels divided by scale.
    painter.drawImage(QRectF(area.topLeft() + offset, QSizeF(pixels) / scale), layer);
}

void GlowPainter::blur(QImage &image, qreal radius) {
    // Three box passes of width ≈ radius approximate a Gaussian of sigma radius / 2.
    const int half = qMax(0, int(std::lround(radius / 2)));
    // A radius under 1 rounds to half 0 and leaves the image unchanged; other formats are also
    // left as they are.
    if (half == 0 || image.format() != QImage::Format_ARGB32_Premultiplied) return;
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(image, half, false);
        boxPass(image, half, true);
    }
}

void GlowPainter::glow(QPainter &painter, const QPainterPath &shape, const QColor &color, qreal radius,
                       qreal strokeWidth) {
    paintBlurred(painter, shape, color, radius, strokeWidth, {});
}

void GlowPainter::dropShadow(QPainter &painter, const QPainterPath &shape, const QColor &color, qreal radius,
                             const QPointF &offset) {
    paintBlurred(painter, shape, color, radius, 0, offset);
}

// Both arms run from the vertex towards the inside of rect: TopLeft of (0,0,100,50) with inset 4
// and arm 10 goes (4,14) → (4,4) → (14,4).
QPainterPath GlowPainter::cornerBracket(const QRectF &rect, Corner corner, qreal inset, qreal arm) {
    const bool left = corner == Corner::TopLeft || corner == Corner::BottomLeft;
    const bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
    const QPointF vertex(left ? rect.left() + inset : rect.right() - inset,
                         top ? rect.top() + inset : rect.bottom() - inset);
    QPainterPath path;
    path.moveTo(vertex + QPointF(0, top ? arm : -arm));
    path.lineTo(vertex);
    path.lineTo(vertex + QPointF(left ? arm : -arm, 0));
    return path;
}
