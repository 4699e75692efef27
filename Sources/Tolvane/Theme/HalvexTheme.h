#pragma once

#include <QColor>

// The named colours every page draws with, for a near-black canvas. Each token is created once
// on first use. `withOpacity(token, p)` is "token at p": its own opacity multiplied by p.

inline QColor withOpacity(QColor color, qreal opacity) {
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

#define HALVEX_COLOR_TOKEN(name, ...)                                                                        \
    inline const QColor &name() {                                                                            \
        static const QColor color(__VA_ARGS__);                                                              \
        return color;                                                                                        \
    }

namespace HalvexToken {
inline QColor white(qreal alpha) {
    return QColor::fromRgbF(1, 1, 1, float(alpha));
}
inline QColor black(qreal alpha) {
    return QColor::fromRgbF(0, 0, 0, float(alpha));
}

HALVEX_COLOR_TOKEN(canvas, 11, 13, 17)
HALVEX_COLOR_TOKEN(surface, white(0.06))
HALVEX_COLOR_TOKEN(surfaceHover, white(0.08))
HALVEX_COLOR_TOKEN(borderHairline, white(0.08))
HALVEX_COLOR_TOKEN(borderSoft, white(0.12))
HALVEX_COLOR_TOKEN(borderLight, black(0.08))
HALVEX_COLOR_TOKEN(textPrimary, white(0.92))
HALVEX_COLOR_TOKEN(textSecondary, white(0.55))
HALVEX_COLOR_TOKEN(textTertiary, white(0.40))
HALVEX_COLOR_TOKEN(textMuted, white(0.32))
HALVEX_COLOR_TOKEN(signal, 59, 130, 242)
HALVEX_COLOR_TOKEN(signalSoft, withOpacity(signal(), 0.22))
HALVEX_COLOR_TOKEN(iceCyan, 125, 211, 252)
HALVEX_COLOR_TOKEN(iceCyanBright, 165, 243, 252)
HALVEX_COLOR_TOKEN(slateBlue, 100, 116, 139)
HALVEX_COLOR_TOKEN(steel, 186, 198, 214)
// A calibrated-RGB colour elsewhere; sRGB is what Qt paints in.
HALVEX_COLOR_TOKEN(obsidian, 12, 14, 18, 209)
// The dark appearance's standard orange, and that orange at 0.92.
HALVEX_COLOR_TOKEN(orange, 255, 159, 10)
HALVEX_COLOR_TOKEN(warning, 255, 159, 10, 235)
// Running, granted, armed: the one green.
HALVEX_COLOR_TOKEN(emerald, 52, 211, 153)
HALVEX_COLOR_TOKEN(skeletonBase, white(0.06))
HALVEX_COLOR_TOKEN(skeletonHighlight, white(0.14))
HALVEX_COLOR_TOKEN(shadowCard, black(0.28))
HALVEX_COLOR_TOKEN(shadowSoft, black(0.18))
} // namespace HalvexToken

namespace HalvexTheme {
// Behind everything, under the title band too (#0B0D10).
HALVEX_COLOR_TOKEN(windowBackground, 11, 13, 16)
HALVEX_COLOR_TOKEN(contentBackground, HalvexToken::canvas())
HALVEX_COLOR_TOKEN(contentBackgroundPure, 18, 20, 26)
HALVEX_COLOR_TOKEN(sidebarTint, HalvexToken::white(0.04))
HALVEX_COLOR_TOKEN(floatingRailFill, HalvexToken::obsidian())
HALVEX_COLOR_TOKEN(floatingRailStrokeAlt, withOpacity(HalvexToken::slateBlue(), 0.55))
HALVEX_COLOR_TOKEN(iceCyan, HalvexToken::iceCyan())
HALVEX_COLOR_TOKEN(iceCyanBright, HalvexToken::iceCyanBright())
HALVEX_COLOR_TOKEN(steelIcon, HalvexToken::steel())
HALVEX_COLOR_TOKEN(hairline, HalvexToken::borderHairline())
HALVEX_COLOR_TOKEN(selectionFill, withOpacity(HalvexToken::iceCyan(), 0.14))
HALVEX_COLOR_TOKEN(selectionFillActive, withOpacity(HalvexToken::iceCyan(), 0.22))
HALVEX_COLOR_TOKEN(hoverFill, HalvexToken::surfaceHover())
} // namespace HalvexTheme

#undef HALVEX_COLOR_TOKEN
