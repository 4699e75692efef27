/*
 * Draws a chamfered action button whose fill, border, corner cut and optional glow come from its
 * style, with an optional symbol and a title centred together as one label. Each setter stores its
 * value only when it changed and then calls relayout, which pushes the title into the button's
 * text and accessible name, fixes the widget to its size hint and repaints. visualSize measures
 * the drawn area and paintContent paints into it. The constructor hands glowRoom to the base
 * control.
 */
#include "TacticalHUDActionButton.h"

#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QEvent>
#include <QPainter>

using namespace TacticalHUD;

namespace {
constexpr qreal buttonHeight = 28;
constexpr qreal sidePadding = 11;
constexpr qreal labelSpacing = 5;
constexpr qreal symbolPixels = 10;

struct StyleLook {
    QColor label;
    QColor fill;
    qreal chamfer;
    QColor border;
    qreal borderWidth;
    std::optional<Glow> glow;
};

// Ghost breaks out of the switch to the shared return after it, so it gets the darkest fill, a
// 3-pixel cut and the thinnest border. Only primary carries a glow.
StyleLook lookOf(TacticalHUDActionButton::Style style) {
    switch (style) {
    case TacticalHUDActionButton::Style::primary:
        return {at(white, 0.96), at(iceCyan, 0.12), 4, at(iceCyan, 0.85), 1, Glow(at(iceCyan, 0.28), 6)};
    case TacticalHUDActionButton::Style::muted:
        return {at(white, 0.42), at(white, 0.035), 4, at(slateBlue, 0.35), 0.9, std::nullopt};
    case TacticalHUDActionButton::Style::ghost:
        break;
    }
    return {at(white, 0.72), at(black, 0.28), 3, at(slateBlue, 0.4), 0.8, std::nullopt};
}

// Built once on first use and shared by visualSize and paintContent, so the measured title width
// and the painted title width come from the same font.
const QFont &titleFont() {
    static const QFont font = TacticalDrawing::font(11, QFont::DemiBold);
    return font;
}
} // namespace

TacticalHUDActionButton::TacticalHUDActionButton(QWidget *parent)
    : TacticalControl(Feedback::HoverAndPress, parent, glowRoom) {
    // relayout fixes the exact size after every change, so layouts must not stretch or squeeze the
    // button.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

TacticalHUDActionButton::TacticalHUDActionButton(const QString &title, const std::optional<QString> &icon,
                                                 Style style, QWidget *parent)
    : TacticalHUDActionButton(parent) {
    m_title = title;
    m_icon = icon;
    m_style = style;
    relayout();
}

void TacticalHUDActionButton::setTitle(const QString &title) {
    if (m_title == title) return;
    m_title = title;
    relayout();
}

void TacticalHUDActionButton::setIcon(const std::optional<QString> &icon) {
    if (m_icon == icon) return;
    m_icon = icon;
    relayout();
}

void TacticalHUDActionButton::setStyle(Style style) {
    if (m_style == style) return;
    m_style = style;
    relayout();
}

void TacticalHUDActionButton::relayout() {
    setText(m_title);
    // An icon-only button falls back to its tooltip, which may still be empty at this point;
    // event() renames it when the tooltip is set later.
    setAccessibleName(m_title.isEmpty() ? toolTip() : m_title);
    setFixedSize(sizeHint());
    update();
}

bool TacticalHUDActionButton::event(QEvent *event) {
    // An icon-only button is named by its help text.
    if (event->type() == QEvent::ToolTipChange && m_title.isEmpty()) setAccessibleName(toolTip());
    return TacticalControl::event(event);
}

// Ghost is a square buttonHeight on each side whatever its label. Otherwise the width is padding
// on both sides plus symbol plus title, with labelSpacing only when both are present. For example,
// a 40-pixel title with no icon gives 22 + 40 = 62.
QSize TacticalHUDActionButton::visualSize() const {
    if (m_style == Style::ghost) return {int(buttonHeight), int(buttonHeight)};
    qreal width = 2 * sidePadding;
    if (m_icon) width += TacticalDrawing::symbolSide(symbolPixels);
    if (!m_title.isEmpty()) width += TacticalDrawing::textWidth(titleFont(), m_title);
    if (m_icon && !m_title.isEmpty()) width += labelSpacing;
    return {qCeil(width), int(buttonHeight)};
}

void TacticalHUDActionButton::paintContent(QPainter &painter, const QRectF &visual) {
    const StyleLook look = lookOf(m_style);
    // Set before any drawing so the fill, border and label all fade together.
    if (!isEnabled()) painter.setOpacity(0.55);
    const QPainterPath shape = ChamferedRectangle{look.chamfer}.path(visual);
    TacticalDrawing::fillWithGlow(painter, shape, look.fill, look.glow);
    painter.strokePath(shape, QPen(look.border, look.borderWidth));

    // The label width is summed the same way as in visualSize, so starting at the centre minus
    // half of it leaves equal margins on both sides.
    const qreal iconSide = m_icon ? TacticalDrawing::symbolSide(symbolPixels) : 0;
    const qreal titleWidth = m_title.isEmpty() ? 0 : TacticalDrawing::textWidth(titleFont(), m_title);
    const qreal labelWidth = iconSide + titleWidth + (m_icon && !m_title.isEmpty() ? labelSpacing : 0);
    qreal x = visual.center().x() - labelWidth / 2;
    if (m_icon) {
        TacticalDrawing::paintSymbol(painter, *m_icon, QRectF(x, visual.top(), iconSide, visual.height()),
                                     symbolPixels, QFont::DemiBold, look.label);
        x += iconSide + labelSpacing;
    }
    if (!m_title.isEmpty())
        TacticalDrawing::paintText(painter, QRectF(x, visual.top(), titleWidth + 1, visual.height()),
                                   Qt::AlignLeft | Qt::AlignVCenter, titleFont(), look.label, m_title,
                                   std::nullopt, false);
}
