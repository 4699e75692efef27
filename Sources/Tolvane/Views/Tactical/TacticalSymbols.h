#pragma once

#include <QFont>
#include <QImage>
#include <QString>

// Symbols of the heads-up widgets as alpha masks, ready to be tinted and given a glow.
namespace TacticalSymbols {
// The symbol `name` about `pixelSize` device-independent pixels tall, its strokes heavier for heavier
// weights, rendered at `scale` device pixels per pixel. A null image for an unknown name.
QImage mask(const QString &name, qreal pixelSize, QFont::Weight weight, qreal scale);
} // namespace TacticalSymbols
