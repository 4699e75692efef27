/*
 * A plain-text QLabel that can also paint a rounded background, a 0.5-wide border and a leading
 * symbol before the label draws its text. setColor() sets the text colour through the palette and
 * keeps it for the symbol. setSymbol() must come before setBadgeMetrics(), which reads the symbol
 * to reserve room for it in the left margin. The extras are painted only when at least one is
 * present.
 */
#include "TextLabel.h"

#include "Theme/SymbolIcon.h"

#include <QPainter>
#include <QPainterPath>

TextLabel::TextLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
    : QLabel(text, parent), m_color(color) {
    setFont(font);
    // Plain text keeps markup in the text from being read as HTML.
    setTextFormat(Qt::PlainText);
    setColor(color);
}

void TextLabel::setColor(const QColor &color) {
    m_color = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    setPalette(palette);
}

void TextLabel::setBackground(const QColor &fill, qreal radius, const QColor &border) {
    m_fill = fill;
    m_radius = radius;
    m_border = border;
    update();
}

void TextLabel::setSymbol(const QString &symbol, qreal points, qreal spacing) {
    m_symbol = symbol;
    m_symbolPoints = points;
    m_symbolSpacing = spacing;
    update();
}

void TextLabel::setBadgeMetrics(int horizontal, int height) {
    // The left margin reserves the symbol's side plus spacing: with horizontal 8, a 12-wide symbol
    // and spacing 4 it is 24, the right margin 8.
    const int leading = m_symbol.isEmpty() ? 0 : int(SymbolIcon::sideFor(m_symbolPoints) + m_symbolSpacing);
    setContentsMargins(horizontal + leading, 0, horizontal, 0);
    setAlignment(Qt::AlignCenter);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TextLabel::paintEvent(QPaintEvent *event) {
    if (m_fill.alpha() > 0 || m_border.alpha() > 0 || !m_symbol.isEmpty()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The 0.25 inset keeps the 0.5-wide border inside the widget.
        const QRectF shape = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
        // A negative radius means half the height, a capsule: a 20-high label gets radius 9.75
        // after the insets.
        const qreal radius = m_radius < 0 ? shape.height() / 2 : m_radius;
        QPainterPath path;
        path.addRoundedRect(shape, radius, radius);
        painter.fillPath(path, m_fill);
        if (m_border.alpha() > 0) {
            painter.setPen(QPen(m_border, 0.5));
            painter.drawPath(path);
        }
        if (!m_symbol.isEmpty()) {
            const qreal side = SymbolIcon::sideFor(m_symbolPoints);
            // The symbol sits just left of the text area: margin 24 minus side 12 minus spacing 4
            // puts it at x 8, centred vertically, with its weight following the label's font.
            const qreal left = contentsMargins().left() - side - m_symbolSpacing;
            SymbolIcon::paint(painter, QRectF(left, (height() - side) / 2, side, side), m_symbol,
                              m_symbolPoints, m_color, SymbolIcon::weightFor(QFont::Weight(font().weight())));
        }
    }
    // The painter above lives only inside the block, so it has ended before QLabel paints the text
    // over the background.
    QLabel::paintEvent(event);
}
