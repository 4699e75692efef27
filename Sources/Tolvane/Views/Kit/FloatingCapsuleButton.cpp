/*
 * Draws a pill-shaped button of fixed 28-point height with a soft drop shadow. sizeHint derives
 * the width from the title's font metrics. paintContent draws fill, border, icon and title, with
 * the colours chosen by the dark flag and passed through brighten. A fixed size policy makes
 * layouts use exactly that hint.
 */
#include "FloatingCapsuleButton.h"

#include "Theme/HalvexTheme.h"
#include "Theme/SymbolIcon.h"

#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
constexpr qreal capsuleHeight = 28;
constexpr qreal padding = 10;
constexpr qreal spacing = 6;
constexpr qreal iconPoints = 10;
// The light variant's primary label colour (near-black text of a light appearance).
const QColor lightLabel(0, 0, 0, 217);
} // namespace

FloatingCapsuleButton::FloatingCapsuleButton(const QString &title, const QString &symbol, bool dark,
                                             std::function<void()> action, QWidget *parent)
    : TacticalButton(parent), m_symbol(symbol), m_dark(dark) {
    setText(title);
    setAccessibleName(title);
    setFixedHeight(int(capsuleHeight));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(HalvexToken::shadowSoft());
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 2);
    setGraphicsEffect(shadow);
    // The action is optional; when given, it is moved into the handler connected to clicked.
    if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

void FloatingCapsuleButton::setTitle(const QString &title) {
    if (title == text()) return;
    setText(title);
    setAccessibleName(title);
    // The width depends on the title, so layouts are told to ask for the size hint again.
    updateGeometry();
}

// Based on the widget's own font, set to 11 pixels and DemiBold, so measuring and painting use the
// same font.
QFont FloatingCapsuleButton::titleFont() const {
    QFont font = this->font();
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    return font;
}

QSize FloatingCapsuleButton::sizeHint() const {
    const qreal textWidth = QFontMetricsF(titleFont()).horizontalAdvance(text());
    // The width is padding, icon side, spacing, title advance and padding. With an icon side s and
    // a 60.3-point title, this is 86.3 + s, rounded up so the text is never clipped.
    const qreal width = padding + SymbolIcon::sideFor(iconPoints) + spacing + textWidth + padding;
    return {int(std::ceil(width)), int(capsuleHeight)};
}

void FloatingCapsuleButton::paintContent(QPainter &painter, const QRectF &rect) {
    // A quarter-point inset keeps the 0.5-point stroke inside the widget. A radius of half the
    // height gives fully round ends.
    const QRectF capsule = rect.adjusted(0.25, 0.25, -0.25, -0.25);
    QPainterPath shape;
    shape.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    painter.fillPath(shape, brighten(m_dark ? HalvexToken::surfaceHover() : HalvexToken::white(0.88)));
    painter.setPen(QPen(m_dark ? HalvexToken::borderSoft() : HalvexToken::borderLight(), 0.5));
    painter.drawPath(shape);

    const QColor foreground = brighten(m_dark ? HalvexToken::textPrimary() : lightLabel);
    const qreal iconSide = SymbolIcon::sideFor(iconPoints);
    const QRectF iconRect(rect.left() + padding, rect.center().y() - iconSide / 2, iconSide, iconSide);
    SymbolIcon::paint(painter, iconRect, m_symbol, iconPoints, foreground, SymbolWeight::Semibold);
    painter.setFont(titleFont());
    painter.setPen(foreground);
    // The text box runs from just after the icon and spacing to one padding short of the right
    // edge. The title is drawn left-aligned on a single line, centred vertically.
    const QRectF textRect(iconRect.right() + spacing, rect.top(),
                          rect.right() - padding - iconRect.right() - spacing, rect.height());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
}
