#pragma once

#include <QFont>

// Fonts in points (Qt's device-independent pixels) with the platform-style weights the pages
// name: the UI face (Noto Sans CJK SC) and its monospaced sibling.
class HalvexFont {
  public:
    enum Weight { Light = 300, Regular = 400, Medium = 500, Semibold = 600, Bold = 700 };

    static QFont system(qreal points, Weight weight = Regular);
    static QFont mono(qreal points, Weight weight = Regular);
    static QString uiFamily();
    static QString monoFamily();
    // The application's default font: the UI face at `points`, but sized in typographic points for
    // the primary screen's logical DPI. Qt SVG scales the text of icons by the default font's point
    // size, which a pixel-sized font lacks (-1): every icon with text would log a negative size.
    static QFont applicationDefault(qreal points);
};
