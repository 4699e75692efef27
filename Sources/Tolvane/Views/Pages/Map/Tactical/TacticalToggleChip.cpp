/*
 * A checkable control whose label, accessible name and tooltip follow the checked state through
 * syncTexts, which runs on every toggle. visualSize measures padding, mark, gap and text, and
 * paintContent draws the chamfered plate with the same pieces. While on, the plate gets a glow, a
 * top sheen and a bright check mark; while off, it shows the layer's icon in dim colours.
 */
#include "TacticalToggleChip.h"

#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QPainter>

using namespace TacticalHUD;

namespace {
constexpr qreal chipHeight = 26;
constexpr qreal sidePadding = 9;
constexpr qreal markSpacing = 5;

const QFont &textFont() {
    static const QFont font = TacticalDrawing::font(10, QFont::DemiBold);
    return font;
}

// The mark is sized 7 while on and 9 while off, the same sizes paintContent draws with, so the
// measured width matches the drawing.
qreal markSide(bool on) {
    return TacticalDrawing::symbolSide(on ? 7 : 9);
}
} // namespace

TacticalToggleChip::TacticalToggleChip(const QString &offSymbol, QWidget *parent)
    : TacticalControl(Feedback::HoverAndPress, parent, glowRoom), m_offSymbol(offSymbol) {
    setCheckable(true);
    connect(this, &QAbstractButton::toggled, this, &TacticalToggleChip::syncTexts);
}

void TacticalToggleChip::setTexts(const QString &onText, const QString &offText, const QString &onHelp,
                                  const QString &offHelp) {
    m_onText = onText;
    m_offText = offText;
    m_onHelp = onHelp;
    m_offHelp = offHelp;
    // The texts are applied at once, since toggled fires only when the state changes.
    syncTexts();
}

void TacticalToggleChip::syncTexts() {
    setText(currentText());
    setAccessibleName(currentText());
    setToolTip(isChecked() ? m_onHelp : m_offHelp);
    // updateGeometry is needed because both the text and the mark change the width on every flip.
    updateGeometry();
    update();
}

QSize TacticalToggleChip::visualSize() const {
    // For a mark of side s and 30 px of text, the width is 18 + s + 5 + 30, rounded up, at a fixed
    // height of 26.
    const qreal width = 2 * sidePadding + markSide(isChecked()) + markSpacing +
                        TacticalDrawing::textWidth(textFont(), currentText());
    return {qCeil(width), int(chipHeight)};
}

void TacticalToggleChip::paintContent(QPainter &painter, const QRectF &visual) {
    const bool on = isChecked();
    const QPainterPath shape = ChamferedRectangle{4}.path(visual);
    TacticalDrawing::fillWithGlow(painter, shape, on ? at(iceCyan, 0.12) : at(white, 0.035),
                                  on ? std::optional<Glow>(Glow(at(iceCyan, 0.32), 6)) : std::nullopt);
    if (on) {
        // The sheen: a faint bright band along the top of the fill.
        painter.save();
        painter.setClipPath(shape);
        QLinearGradient sheen(visual.topLeft(), visual.topRight());
        sheen.setColorAt(0, clear);
        sheen.setColorAt(1.0 / 3, at(iceCyan, 0.22));
        sheen.setColorAt(2.0 / 3, at(iceBlue, 0.1));
        sheen.setColorAt(1, clear);
        painter.fillRect(QRectF(visual.left(), visual.top(), visual.width(), 10), sheen);
        painter.restore();
    }
    painter.strokePath(shape, QPen(on ? at(iceCyan, 0.82) : at(slateBlue, 0.32), 1));

    const qreal side = markSide(on);
    qreal x = visual.left() + sidePadding;
    const QRectF mark(x, visual.top(), side, visual.height());
    if (on)
        TacticalDrawing::paintSymbol(painter, QStringLiteral("checkmark"), mark, 7, QFont::Bold, iceCyan,
                                     Glow(at(iceCyan, 0.7), 2));
    else
        TacticalDrawing::paintSymbol(painter, m_offSymbol, mark, 9, QFont::DemiBold, slateBlue);
    x += side + markSpacing;
    TacticalDrawing::paintText(painter, QRectF(x, visual.top(), visual.right() - x, visual.height()),
                               Qt::AlignLeft | Qt::AlignVCenter, textFont(),
                               on ? at(white, 0.96) : at(white, 0.58), currentText(), std::nullopt, false);
}
