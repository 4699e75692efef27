/*
 * Builds the application's fonts from two fixed Noto CJK families, sized in pixels with explicit
 * weights; applicationDefault instead sizes in points from the primary screen's logical DPI.
 */
#include "HalvexFont.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
QFont make(const QString &family, qreal points, HalvexFont::Weight weight) {
    QFont font(family);
    // Rounds to whole pixels and never below 1; 0.4 becomes 1.
    font.setPixelSize(qMax(1, qRound(points)));
    font.setWeight(QFont::Weight(weight));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
} // namespace

QString HalvexFont::uiFamily() {
    return QStringLiteral("Noto Sans CJK SC");
}

QString HalvexFont::monoFamily() {
    return QStringLiteral("Noto Sans Mono CJK SC");
}

QFont HalvexFont::system(qreal points, Weight weight) {
    return make(uiFamily(), points, weight);
}

QFont HalvexFont::mono(qreal points, Weight weight) {
    QFont font = make(monoFamily(), points, weight);
    font.setStyleHint(QFont::Monospace);
    return font;
}

QFont HalvexFont::applicationDefault(qreal points) {
    QFont font = system(points);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // Converts the pixel size back into points: 13 at 96 DPI gives 9.75 pt; with no screen, 96 is
    // assumed.
    font.setPointSizeF(qMax(1, qRound(points)) * 72.0 / dpi);
    return font;
}
