#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// The weights a symbol is drawn with; they thicken the icon's strokes like a font weight.
enum class SymbolWeight { Light, Regular, Medium, Semibold, Bold };

// Draws a platform symbol name ("gearshape", "square.grid.2x2", ...) with the bundled line icon
// that Theme/symbol-icons.tsv assigns to it. A symbol is sized like a glyph of the given point
// size; unknown names draw nothing (and log once).
class SymbolIcon {
  public:
    static bool exists(const QString &symbol);
    // The symbol weight matching a font weight (thin … black).
    static SymbolWeight weightFor(QFont::Weight weight);
    // The edge length of the square a symbol of this font size occupies.
    static qreal sideFor(qreal pointSize);
    // A device-pixel-ratio aware pixmap of the symbol; null for unknown names. Cached.
    static QPixmap pixmap(const QString &symbol, qreal pointSize, const QColor &color,
                          SymbolWeight weight = SymbolWeight::Regular, qreal devicePixelRatio = 1.0);
    // Paints the symbol centred in rect.
    static void paint(QPainter &painter, const QRectF &rect, const QString &symbol, qreal pointSize,
                      const QColor &color, SymbolWeight weight = SymbolWeight::Regular);
};
