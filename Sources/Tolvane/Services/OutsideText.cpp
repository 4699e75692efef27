/*
 * Cuts outside text to a length limit, keeping whole characters and ending with an ellipsis.
 */
#include "OutsideText.h"

QString OutsideText::bounded(const QString &text, qsizetype limit) {
    if (text.size() <= limit) return text;
    qsizetype keep = std::max<qsizetype>(limit - 1, 0);
    if (keep > 0 && text.at(keep - 1).isHighSurrogate()) --keep;
    return text.left(keep) + QStringLiteral("…");
}
