/*
 * A text-only TacticalControl whose size follows its label. setLabel stores the text and flag,
 * enables the control only when the flag is true, and fixes its size to sizeHint so a new label
 * changes its width. paintContent colours the text by the same flag.
 */
#include "DetailDockRemoteTag.h"

#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QPainter>
#include <QtMath>

using namespace TacticalHUD;

namespace {
constexpr int tagHeight = 14;

const QFont &labelFont() {
    static const QFont font = TacticalDrawing::font(10, QFont::Medium);
    return font;
}
} // namespace

DetailDockRemoteTag::DetailDockRemoteTag(QWidget *parent) : TacticalControl(Feedback::Plain, parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DetailDockRemoteTag::setLabel(const QString &text, bool hasRemote) {
    // Skips the relabel, resize and repaint when neither the text nor the flag changed.
    if (text == this->text() && hasRemote == m_hasRemote) return;
    setText(text);
    setAccessibleName(text);
    m_hasRemote = hasRemote;
    setEnabled(hasRemote);
    setFixedSize(sizeHint());
    update();
}

QSize DetailDockRemoteTag::visualSize() const {
    // Rounding up and adding a pixel keeps a fractional text width from being clipped; the height
    // is a constant 14.
    return {qCeil(TacticalDrawing::textWidth(labelFont(), text())) + 1, tagHeight};
}

void DetailDockRemoteTag::paintContent(QPainter &painter, const QRectF &visual) {
    // Without a remote the text is drawn in a faint white.
    const QColor color = m_hasRemote ? at(iceCyan, 0.75) : at(white, 0.32);
    TacticalDrawing::paintText(painter, visual, Qt::AlignLeft | Qt::AlignVCenter, labelFont(), color, text(),
                               std::nullopt, false);
}
