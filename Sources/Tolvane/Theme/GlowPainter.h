#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <functional>

class QPainter;

// The shared drawing helpers of the heads-up look: soft glows and drop shadows (a blurred copy
// of a shape, like the platform's shadow of a given radius), and the L-shaped corner marks.
class GlowPainter {
  public:
    enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

    // A soft glow of the shape in color; strokeWidth 0 blurs the filled shape, otherwise its
    // outline drawn with that width and square caps. Paint the crisp shape on top afterwards.
    static void glow(QPainter &painter, const QPainterPath &shape, const QColor &color, qreal radius,
                     qreal strokeWidth = 0);
    // A blurred, offset copy of the filled shape.
    static void dropShadow(QPainter &painter, const QPainterPath &shape, const QColor &color, qreal radius,
                           const QPointF &offset);
    // The L mark at one corner of rect: its vertex `inset` in from both edges, two arms of `arm`.
    static QPainterPath cornerBracket(const QRectF &rect, Corner corner, qreal inset, qreal arm);
    // What `draw` paints inside `bounds`, its coverage only, blurred by radius, painted in color
    // and moved by offset; for glows of text, symbols and gradients, which are not plain shapes.
    static void blurredCoverage(QPainter &painter, const QRectF &bounds, const QColor &color, qreal radius,
                                const QPointF &offset, const std::function<void(QPainter &)> &draw);
    // Gaussian-like blur (three box passes) of a premultiplied image, in place.
    static void blur(QImage &image, qreal radius);
};
