/*
 * Collects the shared painting helpers of the heads-up panels: the chamfered outline, corner
 * brackets, fonts, text with optional glow and eliding, word wrapping, symbol icons, slanted
 * gradient bars, hairlines, and the glass back and rim. Every glow goes through GlowPainter,
 * either as the drop shadow of a path or as the blurred coverage of whatever a callback draws. The
 * helpers that set up transforms, clips, fonts or hints save and restore the painter around them,
 * so callers can chain them on one painter.
 */
#include "TacticalDrawing.h"

#include "Theme/GlowPainter.h"
#include "Theme/HalvexFont.h"
#include "Theme/SymbolIcon.h"
#include "Views/Kit/VisualEffectView.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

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
qreal deviceRatio(const QPainter &painter) {
    const QPaintDevice *device = painter.device();
    // A painter with no device counts as ratio 1.
    return device ? device->devicePixelRatioF() : 1.0;
}

// The glow of whatever `draw` paints inside `bounds`.
void paintGlowOf(QPainter &painter, const QRectF &bounds, const Glow &glow,
                 const std::function<void(QPainter &)> &draw) {
    GlowPainter::blurredCoverage(painter, bounds, glow.color, glow.radius, glow.offset, draw);
}
} // namespace

qreal ChamferedRectangle::cut(const QRectF &frame, qreal chamfer) {
    // For example, a 200×16 frame gives min(16 * 0.25, 5) = 4, while a 200×68 frame keeps the full
    // 5.
    return qMin(qMin(frame.width(), frame.height()) * 0.25, chamfer);
}

QPainterPath ChamferedRectangle::path(const QRectF &frame) const {
    const qreal c = cut(frame, chamfer);
    QPainterPath outline;
    // The path runs clockwise from the square top-left corner, cutting only the top-right and
    // bottom-right corners.
    outline.moveTo(frame.left(), frame.top());
    outline.lineTo(frame.right() - c, frame.top());
    outline.lineTo(frame.right(), frame.top() + c);
    outline.lineTo(frame.right(), frame.bottom() - c);
    outline.lineTo(frame.right() - c, frame.bottom());
    outline.lineTo(frame.left(), frame.bottom());
    outline.closeSubpath();
    return outline;
}

void CornerBracketOverlay::paint(QPainter &painter, const QRectF &frame) const {
    using Corner = GlowPainter::Corner;
    // The diagonal pair of top-left and bottom-right is drawn at 0.9 opacity, the other two
    // corners at 0.85.
    const std::array<std::pair<Corner, qreal>, 4> marks{{{Corner::TopLeft, 0.9},
                                                         {Corner::TopRight, 0.85},
                                                         {Corner::BottomLeft, 0.85},
                                                         {Corner::BottomRight, 0.9}}};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto &[corner, opacity] : marks)
        painter.strokePath(GlowPainter::cornerBracket(frame, corner, inset, len), pen(opacity));
    painter.restore();
}

QPen CornerBracketOverlay::pen(qreal opacity) const {
    QPen pen(TacticalHUD::at(color, opacity), thick, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    return pen;
}

namespace TacticalDrawing {
QFont font(qreal pixelSize, QFont::Weight weight, bool mono, qreal letterSpacing) {
    // The cast relies on HalvexFont::Weight using the same numeric values as QFont::Weight.
    const auto halvexWeight = HalvexFont::Weight(int(weight));
    QFont font =
        mono ? HalvexFont::mono(pixelSize, halvexWeight) : HalvexFont::system(pixelSize, halvexWeight);
    // Zero leaves the font's own spacing untouched.
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

qreal textWidth(const QFont &font, const QString &text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

void paintGlow(QPainter &painter, const QPainterPath &shape, const Glow &glow) {
    GlowPainter::dropShadow(painter, shape, glow.color, glow.radius, glow.offset);
}

void fillWithGlow(QPainter &painter, const QPainterPath &shape, const QBrush &brush,
                  const std::optional<Glow> &glow) {
    // The glow goes first, so the fill covers its inner part.
    if (glow) paintGlow(painter, shape, *glow);
    painter.fillPath(shape, brush);
}

void paintText(QPainter &painter, const QRectF &box, int flags, const QFont &font, const QColor &color,
               const QString &text, const std::optional<Glow> &glow, bool elide) {
    // Empty text draws nothing, not even a glow.
    if (text.isEmpty()) return;
    const QFontMetricsF metrics(font);
    // The extra half pixel keeps text that just fits, once rounding is counted, from being elided.
    const QString shown = elide ? metrics.elidedText(text, Qt::ElideRight, box.width() + 0.5) : text;
    painter.save();
    painter.setFont(font);
    if (glow) {
        // The glow path is placed where drawText will put the text: the aligned bounding box's top
        // plus the ascent gives the baseline.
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

QStringList wrapLines(const QFont &font, const QString &text, qreal width, int maxLines) {
    QStringList lines;
    // Empty text, a non-positive line count or a non-positive width yields an empty list.
    if (text.isEmpty() || maxLines <= 0 || width <= 0) return lines;
    QTextLayout layout(text, font);
    QTextOption option;
    // Breaks fall at word boundaries, or inside a word that is wider than the whole line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int index = 0; index < maxLines; ++index) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        const bool last = index == maxLines - 1;
        const QString rest = text.mid(line.textStart());
        // Only the last allowed line can be elided, and only when text remains after it. It then
        // takes the whole rest of the text, so it ends in an ellipsis. For example, text needing
        // three lines with maxLines 2 gives line one plus the elided remainder.
        if (last && line.textStart() + line.textLength() < text.size())
            lines.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
        else
            lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    // Ends the layout before the collected strings are returned.
    layout.endLayout();
    return lines;
}

qreal symbolSide(qreal pixelSize) {
    return SymbolIcon::sideFor(pixelSize);
}

void paintSymbol(QPainter &painter, const QString &symbol, const QRectF &box, qreal pixelSize,
                 QFont::Weight weight, const QColor &color, const std::optional<Glow> &glow, qreal degrees) {
    // sqrt|det| is the transform's linear scale. For example, ratio 2 with the painter scaled 1.5
    // on both axes gives 2 * sqrt(2.25) = 3, so the icon is rendered at 3×.
    const qreal scale = deviceRatio(painter) * std::sqrt(std::abs(painter.transform().determinant()));
    const QPixmap icon = SymbolIcon::pixmap(symbol, pixelSize, color, SymbolIcon::weightFor(weight), scale);
    // When SymbolIcon returns a null pixmap, nothing is drawn.
    if (icon.isNull()) return;
    const QSizeF size = icon.deviceIndependentSize();
    // The icon is centred on the box by its device-independent size, whatever scale it was
    // rendered at.
    const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Translate, rotate and translate back turn the icon about the box centre.
    if (degrees != 0) {
        painter.translate(box.center());
        painter.rotate(degrees);
        painter.translate(-box.center());
    }
    // The glow is taken from the pixmap's own coverage, so it follows the icon's shape.
    if (glow)
        paintGlowOf(painter, target, *glow,
                    [&](QPainter &layer) { layer.drawPixmap(target, icon, icon.rect()); });
    painter.drawPixmap(target, icon, icon.rect());
    painter.restore();
}

void paintSlantedBar(QPainter &painter, QPointF centre, QSizeF size, qreal degrees,
                     const QGradientStops &stops, const std::optional<Glow> &glow) {
    // The bar is built around the origin, so the translate and rotate that follow turn it about
    // its centre.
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
        for (const QGradientStop &stop : stops)
            glowStops.append({stop.first, TacticalHUD::at(Qt::black, stop.second.alphaF())});
        glowFill.setStops(glowStops);
        paintGlowOf(painter, bar, *glow, [&](QPainter &mask) { mask.fillPath(path, glowFill); });
    }
    painter.fillPath(path, fill);
    painter.restore();
}

void paintHairline(QPainter &painter, const QRectF &box, const QList<QColor> &colors) {
    QLinearGradient fill(box.topLeft(), box.topRight());
    for (qsizetype i = 0; i < colors.size(); ++i)
        fill.setColorAt(colors.size() > 1 ? qreal(i) / qreal(colors.size() - 1) : 0, colors.at(i));
    painter.fillRect(box, fill);
}

void paintGlassBack(QPainter &painter, const QRectF &frame, qreal chamfer, const Glow &glow) {
    const QPainterPath outline = ChamferedRectangle{chamfer}.path(frame);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(outline);
    // The layers are drawn in order, glow, material, then obsidian fill, all inside the clip, so
    // the later layers lie over the glow.
    paintGlow(painter, outline, glow);
    VisualEffectView::paint(painter, outline, VisualEffectView::Material::UltraThin);
    painter.fillPath(outline, TacticalHUD::obsidian);
    painter.restore();
}

void paintRim(QPainter &painter, const QRectF &frame, qreal chamfer, qreal width) {
    const QPainterPath outline = ChamferedRectangle{chamfer}.path(frame);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(outline);
    // The stroke is centred on the outline and the clip keeps only its inner half, so a 1 px pen
    // shows 0.5 px inside the edge.
    painter.strokePath(outline, QPen(QBrush(TacticalHUD::rim(frame)), width));
    painter.restore();
}

QRectF insetForStroke(const QRectF &rect, qreal width) {
    // For example, width 0.8 pulls each edge in by 0.4.
    return rect.adjusted(width / 2, width / 2, -width / 2, -width / 2);
}
} // namespace TacticalDrawing
