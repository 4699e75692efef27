/*
 * Builds one permission row: a title and wrapping detail on the left, then either a green check or
 * the secondary and primary buttons. setOk switches between the check and the buttons and picks
 * the detail text. Each button is painted by smallButton, which tints it ice cyan and runs its
 * action on click.
 */
#include "PermissionStatusRow.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Views/PaintedButton.h"
#include "Views/SymbolView.h"
#include "Views/TextLabel.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace {
const QColor grantedGreen(52, 211, 153);
constexpr int smallButtonHeight = 22;

QFont buttonFont() {
    return HalvexFont::system(11, HalvexFont::Medium);
}

// A small button tinted ice cyan: bordered (tinted text on a faint tinted fill) or prominent
// (dark text on the tint).
PaintedButton *smallButton(const QString &title, bool prominent, std::function<void()> action) {
    auto *button = new PaintedButton(
        title, [prominent](QPainter &painter, const QRectF &rect, const PaintedButton &self) {
            const QColor tint = HalvexToken::iceCyan();
            QPainterPath shape;
            // The half-pixel inset keeps the 0.5-wide border stroke inside the widget's rectangle.
            shape.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
            // For example, pressing gives the prominent fill 0.9 × 0.7 = 0.63. Hovering gives 0.9
            // × 1.08 = 0.972, and qMin caps the opacity at 1. A bordered fill goes 0.14 → 0.1512
            // on hover.
            const qreal lift = self.isDown() ? 0.7 : self.isHovered() ? 1.08 : 1.0;
            if (prominent) {
                painter.fillPath(shape, withOpacity(tint, qMin(1.0, 0.9 * lift)));
                painter.setPen(HalvexToken::canvas());
            } else {
                painter.fillPath(shape, withOpacity(tint, 0.14 * lift));
                painter.setPen(QPen(withOpacity(tint, 0.35), 0.5));
                painter.drawPath(shape);
                painter.setPen(tint);
            }
            painter.setFont(buttonFont());
            painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, self.text());
        });
    // The width fits the title plus 10 px on each side. For example, a title advancing 40.3 px is
    // rounded up to 41, giving 61 × 22.
    button->setFixedSize(int(std::ceil(QFontMetricsF(buttonFont()).horizontalAdvance(title))) + 20,
                         smallButtonHeight);
    // The action is moved into the lambda. Using the button as context ends the connection when
    // the button is destroyed.
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] { action(); });
    return button;
}
} // namespace

PermissionStatusRow::PermissionStatusRow(Texts texts, std::function<void()> primaryAction,
                                         std::function<void()> secondaryAction, QWidget *parent)
    : QWidget(parent), m_texts(std::move(texts)),
      m_detail(new TextLabel(QString(), HalvexFont::system(11), HalvexToken::textSecondary())),
      m_check(new SymbolView(QStringLiteral("checkmark.circle.fill"), 15, grantedGreen, QFont::Normal, 18)),
      m_buttons(new QWidget), m_primary(smallButton(m_texts.primaryTitle, true, std::move(primaryAction))),
      m_secondary(smallButton(m_texts.secondaryTitle, false, std::move(secondaryAction))) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(8);
    auto *labels = new QVBoxLayout;
    labels->setSpacing(3);
    labels->addWidget(
        new TextLabel(m_texts.title, HalvexFont::system(13, HalvexFont::Medium), HalvexToken::textPrimary()));
    m_detail->setWordWrap(true);
    labels->addWidget(m_detail);
    row->addLayout(labels, 1);
    row->addWidget(m_check, 0, Qt::AlignVCenter);
    auto *buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    // Adding the secondary button first puts the filled primary button at the far right.
    buttons->addWidget(m_secondary);
    buttons->addWidget(m_primary);
    row->addWidget(m_buttons, 0, Qt::AlignVCenter);
    m_ok = true; // so the first setOk applies
    setOk(false);
}

void PermissionStatusRow::setOk(std::optional<bool> ok) {
    if (ok == m_ok) return;
    m_ok = ok;
    // The detail text follows the state: detailOK when granted, detailBad when not. The check and
    // the buttons are never shown together.
    m_detail->setText(!ok ? QString() : *ok ? m_texts.detailOK : m_texts.detailBad);
    m_check->setVisible(ok == true);
    m_buttons->setVisible(ok == false);
}

QString PermissionStatusRow::detailText() const {
    return m_detail->text();
}
