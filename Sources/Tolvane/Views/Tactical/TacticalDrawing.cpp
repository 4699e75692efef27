/*
 * Paints the heads-up look with QPainter: chamfered outlines, corner brackets, text, symbols,
 * slanted bars, hairlines and the glass back and rim of panels. Every glow takes one path through
 * paintGlowOf. The shape is drawn into an Alpha8 mask at device resolution, blurred by three box
 * passes that approximate a Gaussian, tinted with the glow colour through DestinationIn, and drawn
 * before the shape itself. Symbols come from TacticalSymbols as masks and are tinted the same way.
 * Functions that change the painter's state save and restore it, so callers keep their pen, clip
 * and transform.
 */
#include "TacticalDrawing.h"

#include "TacticalHUD.h"
#include "TacticalSymbols.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>
#include <array>
#include <cmath>

namespace {
// Three box blurs approximate a Gaussian of `sigma` closely enough for a glow.
std::array<int, 3> boxRadiiForGauss(qreal sigma) {
    // Ideal width of one box for three passes is sqrt(12σ²/3 + 1). For σ = 2 that is 4.12, so
    // lower becomes 3 and upper 5; m = round(-24 / -16) = 2. The radii are then {1, 1, 2}.
    const qreal ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    int lower = int(std::floor(ideal));
    // Box widths must be odd so each window centres on its pixel; radius is (width - 1) / 2.
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    // m is how many passes use the narrower width, chosen so the variances of the three passes add
    // up to about σ².
    const qreal m =
        std::round((12.0 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) / (-4.0 * lower - 4.0));
    std::array<int, 3> radii{};
    for (int i = 0; i < 3; ++i)
        radii[size_t(i)] = ((i < m ? lower : upper) - 1) / 2;
    return radii;
}

// Runs a sliding-sum box blur along one row or column. With step 1 it walks a row, and with step =
// bytesPerLine it walks a column. Pixels outside the line count as zero, so edges fade toward
// transparent; this is why paintGlowOf pads its mask. A radius of 0 or less just copies the line.
void boxBlurLine(const uchar *source, uchar *target, int count, int step, int radius) {
    if (radius <= 0) {
        for (int i = 0; i < count; ++i)
            target[i * step] = source[i * step];
        return;
    }
    const int window = 2 * radius + 1;
    int sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += (i >= 0 && i < count) ? source[i * step] : 0;
    for (int i = 0; i < count; ++i) {
        // Rounds to the nearest value: with window 3 and sum 4, the result is (4 + 1) / 3 = 1.
        target[i * step] = uchar((sum + window / 2) / window);
        const int leaving = i - radius;
        const int entering = i + radius + 1;
        if (leaving >= 0) sum -= source[leaving * step];
        if (entering < count) sum += source[entering * step];
    }
}

// A sigma below 0.3 leaves the mask untouched. Each radius does a horizontal pass into scratch and
// then a vertical pass back into the mask, so the result ends in `mask`.
void blurAlpha(QImage &mask, qreal sigma) {
    if (sigma < 0.3) return;
    QImage scratch(mask.size(), QImage::Format_Alpha8);
    const int width = mask.width();
    const int height = mask.height();
    for (const int radius : boxRadiiForGauss(sigma)) {
        for (int y = 0; y < height; ++y)
            boxBlurLine(mask.constScanLine(y), scratch.scanLine(y), width, 1, radius);
        const qsizetype stride = mask.bytesPerLine();
        for (int x = 0; x < width; ++x)
            boxBlurLine(scratch.constBits() + x, mask.bits() + x, height, int(stride), radius);
    }
}

qreal deviceRatio(const QPainter &painter) {
    const QPaintDevice *device = painter.device();
    return device ? device->devicePixelRatioF() : 1.0;
}

// Blurs an alpha mask drawn by `draw` inside `bounds` and paints it in the glow's colour.
template <typename Draw>
void paintGlowOf(QPainter &painter, const QRectF &bounds, const Glow &glow, Draw draw) {
    if (glow.color.alpha() == 0 || bounds.isEmpty()) return;
    // Mask pixels per logical unit are the device ratio times the painter's linear scale, taken as
    // sqrt(|det|). A ratio of 2 under a 1.5× transform gives 3.
    const qreal scale = deviceRatio(painter) * std::sqrt(std::abs(painter.transform().determinant()));
    // Padding leaves room for the blur tail; a radius of 8 pads by 13 on each side.
    const qreal pad = glow.radius * 1.5 + 1;
    const QRectF area = bounds.adjusted(-pad, -pad, pad, pad);
    // The extra pixel covers the size lost when toSize rounds.
    const QSize pixels((area.size() * scale).toSize() + QSize(1, 1));
    QImage mask(pixels, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        maskPainter.scale(scale, scale);
        // The mask painter maps the padded area's top-left to the mask origin at `scale`, so
        // `draw` can paint in the caller's logical coordinates.
        maskPainter.translate(-area.topLeft());
        draw(maskPainter);
    }
    // A view's shadow radius is close to twice the Gaussian's sigma.
    blurAlpha(mask, glow.radius * scale / 2.0);
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(glow.color);
    {
        QPainter tint(&tinted);
        // DestinationIn keeps the colour only where the mask has alpha, weighted by that alpha.
        tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        tint.drawImage(0, 0, mask);
    }
    // The tinted image goes back at its logical size (pixels / scale), shifted by the glow's
    // offset.
    painter.drawImage(QRectF(area.topLeft() + glow.offset, QSizeF(pixels) / scale), tinted);
}
} // namespace

// The chamfer is capped at a quarter of the shorter side. A 40×20 frame with chamfer 8 is cut by
// min(5, 8) = 5.
qreal ChamferedRectangle::cut(const QRectF &frame, qreal chamfer) {
    return qMin(qMin(frame.width(), frame.height()) * 0.25, chamfer);
}

// Only the top-right and bottom-right corners are cut; the left corners stay square.
QPainterPath ChamferedRectangle::path(const QRectF &frame) const {
    const qreal c = cut(frame, chamfer);
    QPainterPath outline;
    outline.moveTo(frame.left(), frame.top());
    outline.lineTo(frame.right() - c, frame.top());
    outline.lineTo(frame.right(), frame.top() + c);
    outline.lineTo(frame.right(), frame.bottom() - c);
    outline.lineTo(frame.right() - c, frame.bottom());
    outline.lineTo(frame.left(), frame.bottom());
    outline.closeSubpath();
    return outline;
}

// Each mark is an L of three points with arms `len` long, inset from the frame's corner. Top-left
// and bottom-right are drawn at 0.9 opacity, the other two at 0.85. Square caps and mitre joins
// with limit 10 keep the corners sharp.
void CornerBracketOverlay::paint(QPainter &painter, const QRectF &frame) const {
    const qreal i = inset;
    const qreal l = len;
    const qreal left = frame.left();
    const qreal top = frame.top();
    const qreal right = frame.right();
    const qreal bottom = frame.bottom();
    struct Mark {
        std::array<QPointF, 3> points;
        qreal opacity;
    };
    const std::array<Mark, 4> marks{{
        {{QPointF(left + i, top + i + l), QPointF(left + i, top + i), QPointF(left + i + l, top + i)}, 0.9},
        {{QPointF(right - i - l, top + i), QPointF(right - i, top + i), QPointF(right - i, top + i + l)},
         0.85},
        {{QPointF(left + i, bottom - i - l), QPointF(left + i, bottom - i),
          QPointF(left + i + l, bottom - i)},
         0.85},
        {{QPointF(right - i - l, bottom - i), QPointF(right - i, bottom - i),
          QPointF(right - i, bottom - i - l)},
         0.9},
    }};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const Mark &mark : marks) {
        QPen pen(TacticalHUD::at(color, mark.opacity), thick, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.setPen(pen);
        painter.drawPolyline(mark.points.data(), int(mark.points.size()));
    }
    painter.restore();
}

namespace TacticalDrawing {
// The pixel size is rounded to an integer, so 11.6 becomes 12. Letter spacing is applied in
// absolute pixels, and only when it is non-zero.
QFont font(qreal pixelSize, QFont::Weight weight, bool mono, qreal letterSpacing) {
    QFont font(mono ? QStringLiteral("Noto Sans Mono CJK SC") : QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (mono) font.setStyleHint(QFont::Monospace);
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

qreal textWidth(const QFont &font, const QString &text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

void paintGlow(QPainter &painter, const QPainterPath &shape, const Glow &glow) {
    paintGlowOf(painter, shape.boundingRect(), glow,
                [&](QPainter &mask) { mask.fillPath(shape, Qt::black); });
}

void fillWithGlow(QPainter &painter, const QPainterPath &shape, const QBrush &brush,
                  const std::optional<Glow> &glow) {
    if (glow) paintGlow(painter, shape, *glow);
    painter.fillPath(shape, brush);
}

// Empty text draws nothing. Elision gets half a pixel of slack so text that fits within rounding
// is not cut short.
void paintText(QPainter &painter, const QRectF &box, int flags, const QFont &font, const QColor &color,
               const QString &text, const std::optional<Glow> &glow, bool elide) {
    if (text.isEmpty()) return;
    const QFontMetricsF metrics(font);
    const QString shown = elide ? metrics.elidedText(text, Qt::ElideRight, box.width() + 0.5) : text;
    painter.save();
    painter.setFont(font);
    if (glow) {
        // The glow's text path starts at the top of the flag-aligned bounding box plus the ascent,
        // so it lines up with what drawText places in the box.
        const QRectF drawn = metrics.boundingRect(box, flags, shown);
        const qreal baseline = drawn.top() + metrics.ascent();
        QPainterPath path;
        path.addText(QPointF(drawn.left(), baseline), font, shown);
        paintGlow(painter, path, *glow);
    }
    painter.setPen(color);
    painter.drawText(box, flags, shown);
    painter.restore();
}

// Returns at most maxLines lines, and none for empty text, a non-positive maxLines or a
// non-positive width. Lines wrap at word boundaries, or anywhere when a word is wider than
// `width`. On the last allowed line, if text remains after it, all of the remaining text is elided
// to `width`, so that line ends in an ellipsis. Other lines are trimmed of spaces left at the
// wrap.
QStringList wrapLines(const QFont &font, const QString &text, qreal width, int maxLines) {
    QStringList lines;
    if (text.isEmpty() || maxLines <= 0 || width <= 0) return lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int index = 0; index < maxLines; ++index) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        const bool last = index == maxLines - 1;
        const QString rest = text.mid(line.textStart());
        if (last && line.textStart() + line.textLength() < text.size())
            lines.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
        else
            lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

// A pixel size of 14 gives round(16.1) = 16, the same side TacticalSymbols::mask renders before
// scaling.
qreal symbolSide(qreal pixelSize) {
    return std::round(pixelSize * 1.15);
}

// The mask is rendered at device resolution and centred on `box` at its logical size (mask pixels
// / scale); an unknown symbol draws nothing. Rotation turns about the box centre and is set before
// the glow, so the glow turns with the symbol.
void paintSymbol(QPainter &painter, const QString &symbol, const QRectF &box, qreal pixelSize,
                 QFont::Weight weight, const QColor &color, const std::optional<Glow> &glow, qreal degrees) {
    const qreal scale = deviceRatio(painter) * std::sqrt(std::abs(painter.transform().determinant()));
    const QImage mask = TacticalSymbols::mask(symbol, pixelSize, weight, scale);
    if (mask.isNull()) return;
    const QSizeF size = QSizeF(mask.size()) / scale;
    const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (degrees != 0) {
        painter.translate(box.center());
        painter.rotate(degrees);
        painter.translate(-box.center());
    }
    if (glow)
        paintGlowOf(painter, target, *glow,
                    [&](QPainter &maskPainter) { maskPainter.drawImage(target, mask); });
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(color);
    {
        QPainter tint(&tinted);
        tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        tint.drawImage(0, 0, mask);
    }
    painter.drawImage(target, tinted);
    painter.restore();
}

// The bar is built around the origin, then translated to `centre` and rotated, so it pivots on its
// centre. The gradient runs from the bar's top to its bottom in the bar's own frame.
void paintSlantedBar(QPainter &painter, QPointF centre, QSizeF size, qreal degrees,
                     const QGradientStops &stops, const std::optional<Glow> &glow) {
    const QRectF bar(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
    fill.setStops(stops);
    QPainterPath path;
    path.addRect(bar);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(centre);
    painter.rotate(degrees);
    if (glow) {
        // The glow takes the bar's own shape and fades, so it follows the gradient's bright middle.
        QLinearGradient glowFill(bar.topLeft(), bar.bottomLeft());
        QGradientStops glowStops;
        // Only alpha matters in the mask, so each stop keeps its position and alpha but turns
        // black.
        for (const QGradientStop &stop : stops)
            glowStops.append({stop.first, TacticalHUD::at(Qt::black, stop.second.alphaF())});
        glowFill.setStops(glowStops);
        paintGlowOf(painter, bar, *glow, [&](QPainter &mask) { mask.fillPath(path, glowFill); });
    }
    painter.fillPath(path, fill);
    painter.restore();
}

// Colours are spread evenly from left to right: three colours sit at 0, 0.5 and 1. A single colour
// sits at 0 and fills the whole box.
void paintHairline(QPainter &painter, const QRectF &box, const QList<QColor> &colors) {
    QLinearGradient fill(box.topLeft(), box.topRight());
    for (qsizetype i = 0; i < colors.size(); ++i)
        fill.setColorAt(colors.size() > 1 ? qreal(i) / qreal(colors.size() - 1) : 0, colors.at(i));
    painter.fillRect(box, fill);
}

// Clipping to the outline keeps the glow inside the panel. The material and then the obsidian fill
// are layered over it.
void paintGlassBack(QPainter &painter, const QRectF &frame, qreal chamfer, const Glow &glow) {
    // There is no blur of the map behind; a faint lift under the obsidian stands in for the material.
    static const QColor material = QColor::fromRgbF(0.16f, 0.18f, 0.22f, 0.30f);
    const QPainterPath outline = ChamferedRectangle{chamfer}.path(frame);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(outline);
    paintGlow(painter, outline, glow);
    painter.fillPath(outline, material);
    painter.fillPath(outline, TacticalHUD::obsidian);
    painter.restore();
}

// The stroke is centred on the outline and the clip removes its outer half, so the visible rim is
// about half of `width`.
void paintRim(QPainter &painter, const QRectF &frame, qreal chamfer, qreal width) {
    const QPainterPath outline = ChamferedRectangle{chamfer}.path(frame);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(outline);
    painter.strokePath(outline, QPen(QBrush(TacticalHUD::rim(frame)), width));
    painter.restore();
}

// Shrinks the rect by half the stroke width on each side, so a stroke of that width stays inside
// it. A 10×10 rect with width 2 becomes 8×8, offset by 1.
QRectF insetForStroke(const QRectF &rect, qreal width) {
    return rect.adjusted(width / 2, width / 2, -width / 2, -width / 2);
}
} // namespace TacticalDrawing
