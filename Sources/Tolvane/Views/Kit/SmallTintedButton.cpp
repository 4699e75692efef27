/*
 * Builds the small tinted button as a PaintedButton whose Look captures only `prominent` and reads
 * down, hover, checked and text from the button at paint time. Pressing dims and hovering lifts
 * the fill's alpha. The width is fixed once from the title, and each click runs `action`.
 */
#include "SmallTintedButton.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Views/Kit/PaintedButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
constexpr int smallButtonHeight = 22;

QFont buttonFont() {
    return HalvexFont::system(11, HalvexFont::Medium);
}
} // namespace

PaintedButton *makeSmallTintedButton(const QString &title, bool prominent, std::function<void()> action) {
    auto *button = new PaintedButton(
        title, [prominent](QPainter &painter, const QRectF &rect, const PaintedButton &self) {
            const QColor tint = HalvexToken::iceCyan();
            QPainterPath shape;
            shape.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
            // Prominent: 0.9 alpha becomes 0.63 while down and 0.972 while hovered, capped at 1 by
            // qMin. Bordered: 0.14 becomes 0.098 down and about 0.151 hovered.
            const qreal lift = self.isDown() ? 0.7 : self.isHovered() ? 1.08 : 1.0;
            if (prominent || self.isChecked()) {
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
    // The width is the title's advance rounded up plus 10 on each side: an advance of 37.4 gives
    // 38 + 20 = 58.
    button->setFixedSize(int(std::ceil(QFontMetricsF(buttonFont()).horizontalAdvance(title))) + 20,
                         smallButtonHeight);
    // The button is the connection's context, so the connection and the moved-in action end with
    // the button.
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] { action(); });
    return button;
}
