#include "TacticalSymbols.h"

namespace TacticalSymbols {
QImage mask(const QString &, qreal, QFont::Weight, qreal) {
    return {};
}
} // namespace TacticalSymbols
