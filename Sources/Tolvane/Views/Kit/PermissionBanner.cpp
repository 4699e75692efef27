/*
 * Builds the shared banner as one horizontal row: the symbol, a text column with the title above a
 * wrapping detail, and a trailing button layout that starts empty. Subclasses fill that layout
 * through addButton(), and buttons appear in the order it is called. The tint and the bottom
 * hairline are painted directly; buttons get per-button style sheets built from theme colours with
 * css().
 */
#include "PermissionBanner.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Theme/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Formats a colour for a style sheet with the alpha as a three-decimal fraction: red 255, green
// 128, blue 0 at half alpha gives rgba(255, 128, 0, 0.500).
QString css(const QColor &color) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF(), 0, 'f', 3);
}

// Plain text format keeps markup in a title or detail from being read as rich text.
QLabel *textLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}
} // namespace

PermissionBanner::PermissionBanner(const QString &symbol, const QString &title, const QString &detail,
                                   bool topAligned, QWidget *parent)
    : QWidget(parent), m_title(title), m_detail(detail), m_buttons(new QHBoxLayout),
      m_topAligned(topAligned) {
    setAccessibleName(title);
    // One alignment serves the icon, the text column and the buttons, so all three move together
    // between top and centre.
    const Qt::Alignment align = topAligned ? Qt::AlignTop : Qt::AlignVCenter;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 11);
    row->setSpacing(12);
    auto *icon = new QLabel(this);
    icon->setPixmap(SymbolIcon::pixmap(symbol, 14, withOpacity(HalvexToken::orange(), 0.95),
                                       SymbolWeight::Semibold, devicePixelRatioF()));
    if (topAligned) icon->setContentsMargins(0, 2, 0, 0);
    row->addWidget(icon, 0, align);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(
        textLabel(title, HalvexFont::system(13, HalvexFont::Medium), HalvexToken::textPrimary(), this));
    QLabel *detailLabel = textLabel(detail, HalvexFont::system(11), HalvexToken::textSecondary(), this);
    detailLabel->setWordWrap(true);
    texts->addWidget(detailLabel);
    // Stretch 1 gives the text column all spare width, which pushes the buttons to the trailing
    // end.
    row->addLayout(texts, 1);
    row->addSpacing(8);
    m_buttons->setSpacing(8);
    row->addLayout(m_buttons);
    row->setAlignment(m_buttons, align);
    row->setAlignment(texts, align);
}

// Each call appends one button owned by the banner; the caller connects its click. The bordered
// style uses 2px padding plus a 1px border, matching the prominent style's 3px padding, so both
// come out the same height.
QPushButton *PermissionBanner::addButton(const QString &text, bool prominent) {
    auto *button = new QPushButton(text, this);
    button->setFont(HalvexFont::system(11, HalvexFont::Medium));
    button->setCursor(Qt::PointingHandCursor);
    const QString cyan = css(HalvexToken::iceCyan());
    button->setStyleSheet(
        prominent
            ? QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 5px;"
                             " padding: 3px 10px; } QPushButton:hover { background: %3; }")
                  .arg(cyan, css(HalvexToken::canvas()), css(HalvexToken::iceCyanBright()))
            : QStringLiteral(
                  "QPushButton { background: %1; color: %2; border: 1px solid %3;"
                  " border-radius: 5px; padding: 2px 10px; } QPushButton:hover { background: %4; }")
                  .arg(css(withOpacity(HalvexToken::iceCyan(), 0.10)), cyan,
                       css(withOpacity(HalvexToken::iceCyan(), 0.55)),
                       css(withOpacity(HalvexToken::iceCyan(), 0.18))));
    m_buttons->addWidget(button);
    return button;
}

void PermissionBanner::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), withOpacity(HalvexToken::orange(), 0.12));
    // The hairline covers the bottom pixel row, y = height() - 1, over the 12% orange tint.
    painter.fillRect(QRectF(0, height() - 1, width(), 1), HalvexTheme::hairline());
}
