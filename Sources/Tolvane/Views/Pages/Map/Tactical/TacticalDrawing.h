#pragma once

#include <QColor>
#include <QFont>
#include <QGradientStops>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;

// The heads-up panels' outline: the two right-hand corners cut at 45°, the left ones square.
struct ChamferedRectangle {
    qreal chamfer = 0;

    // The cut actually made in `frame`: never more than a quarter of its shorter side.
    static qreal cut(const QRectF &frame, qreal chamfer);
    QPainterPath path(const QRectF &frame) const;
};

// Four L-shaped marks in the corners of a view. Purely drawn, so it never takes a click.
struct CornerBracketOverlay {
    QColor color;
    qreal len = 0;
    qreal thick = 0;
    qreal inset = 0;

    void paint(QPainter &painter, const QRectF &frame) const;
    // The pen of one mark at `opacity` of the colour: square caps, mitred joins.
    QPen pen(qreal opacity) const;
};

// A drop shadow of colour `color`, blur radius `radius`, shifted by `offset` ("glow C radius r").
struct Glow {
    Glow(const QColor &color, qreal radius, QPointF offset = {})
        : color(color), radius(radius), offset(offset) {}

    QColor color;
    qreal radius = 0;
    QPointF offset;
};

namespace TacticalDrawing {
// Noto Sans CJK SC at `pixelSize` device-independent pixels; its monospaced face when `mono`.
QFont font(qreal pixelSize, QFont::Weight weight = QFont::Normal, bool mono = false, qreal letterSpacing = 0);
// Width of `text` as drawn with `font`, letter spacing included.
qreal textWidth(const QFont &font, const QString &text);

// The soft shadow of `shape` (in the painter's current coordinates), drawn at the device's pixel ratio.
void paintGlow(QPainter &painter, const QPainterPath &shape, const Glow &glow);
// Fills `shape`, first drawing its glow when one is given.
void fillWithGlow(QPainter &painter, const QPainterPath &shape, const QBrush &brush,
                  const std::optional<Glow> &glow = std::nullopt);

// One line of text in `box`, aligned by `flags`, elided at the right when `elide` and too long.
void paintText(QPainter &painter, const QRectF &box, int flags, const QFont &font, const QColor &color,
               const QString &text, const std::optional<Glow> &glow = std::nullopt, bool elide = true);

// `text` broken into at most `maxLines` lines of `width`, the last one elided when text remains.
QStringList wrapLines(const QFont &font, const QString &text, qreal width, int maxLines);

// The side of the square a symbol of `pixelSize` occupies.
qreal symbolSide(qreal pixelSize);
// A named symbol (the icon table's names, "magnifyingglass", "chevron.down", …) centred in `box`,
// `pixelSize` tall, in `color`, turned by `degrees` about its centre.
void paintSymbol(QPainter &painter, const QString &symbol, const QRectF &box, qreal pixelSize,
                 QFont::Weight weight, const QColor &color, const std::optional<Glow> &glow = std::nullopt,
                 qreal degrees = 0);

// A thin bar of `size` centred on `centre`, filled top to bottom with `stops`, rotated by `degrees`.
void paintSlantedBar(QPainter &painter, QPointF centre, QSizeF size, qreal degrees,
                     const QGradientStops &stops, const std::optional<Glow> &glow = std::nullopt);

// A left-to-right hairline along `box` through evenly spaced `colors`.
void paintHairline(QPainter &painter, const QRectF &box, const QList<QColor> &colors);

// The glass back of a panel in `frame`: its glow, the translucent material and the obsidian fill,
// all clipped to the chamfered outline.
void paintGlassBack(QPainter &painter, const QRectF &frame, qreal chamfer, const Glow &glow);
// The panel's rim (the cyan-to-slate gradient) stroked along the chamfered outline, clipped to it.
void paintRim(QPainter &painter, const QRectF &frame, qreal chamfer, qreal width = 1);

// `rect` shrunk so that a pen of `width` stays inside the original edge ("stroked inside its edge").
QRectF insetForStroke(const QRectF &rect, qreal width);
} // namespace TacticalDrawing
