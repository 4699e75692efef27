#pragma once

#include <QColor>

// The colour t of the way from `from` to `to` (components and opacity), for eased state changes.
inline QColor blendColor(const QColor &from, const QColor &to, qreal t) {
    const auto mix = [t](float a, float b) { return float(a + (b - a) * t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}
