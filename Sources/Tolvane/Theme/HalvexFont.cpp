#include "HalvexFont.h"

namespace {
QFont make(const QString &family, qreal points, HalvexFont::Weight weight) {
    QFont font(family);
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
