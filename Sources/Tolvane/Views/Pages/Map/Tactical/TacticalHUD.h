#pragma once

#include "Theme/HalvexTheme.h"

#include <QColor>
#include <QLinearGradient>
#include <QRectF>

// The heads-up display's own palette (sRGB). Deliberately separate from the theme tokens: its
// cyan is brighter than the theme's ice cyan. The colours it shares with the theme come from it.
namespace TacticalHUD {
inline const QColor iceCyan{103, 232, 249};
inline const QColor iceBlue{56, 189, 248};
inline const QColor slateBlue = HalvexToken::slateBlue();
inline const QColor emerald = HalvexToken::emerald();
inline const QColor obsidian = QColor::fromRgbF(8 / 255.0f, 10 / 255.0f, 14 / 255.0f, 0.78f);
inline const QColor white{255, 255, 255};
inline const QColor black{0, 0, 0};
inline const QColor clear{0, 0, 0, 0};
// The desktop's standard orange (dark appearance), used for warnings.
inline const QColor orange = HalvexToken::orange();
// The telemetry bar's warning colour.
inline const QColor amber{245, 158, 11};
// A project whose git state is unknown: neither the clean green nor the dirty orange.
inline const QColor unknownGrey{148, 163, 184};

// `color` with its opacity multiplied by `factor` ("iceCyan at 0.45").
inline QColor at(QColor color, qreal factor) {
    color.setAlphaF(float(color.alphaF() * factor));
    return color;
}

// The panels' rim: top-leading to bottom-trailing through three evenly spaced colours.
inline QLinearGradient rim(const QRectF &frame) {
    QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
    gradient.setColorAt(0.0, at(iceCyan, 0.85));
    gradient.setColorAt(0.5, at(iceBlue, 0.55));
    gradient.setColorAt(1.0, at(slateBlue, 0.7));
    return gradient;
}
} // namespace TacticalHUD
