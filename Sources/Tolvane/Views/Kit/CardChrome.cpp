/*
 * Paints the settings card as a rounded fill with a hairline edge, while a drop shadow effect
 * supplies the shadow. fillWithTitledCard builds the usual card layout.
 */
#include "CardChrome.h"

#include "TextLabel.h"
#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr qreal radius = 11;
}

CardChrome::CardChrome(QWidget *parent) : QWidget(parent) {
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(HalvexToken::shadowCard());
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 3);
    setGraphicsEffect(shadow);
}

// The owner gets a margin-free layout holding a single card. The card's column has 14-point
// margins, the given spacing and the title label first. The column returned belongs to the card.
QVBoxLayout *CardChrome::fillWithTitledCard(QWidget &owner, const QString &title, int spacing) {
    owner.setAccessibleName(title);
    auto *outer = new QVBoxLayout(&owner);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new CardChrome;
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(spacing);
    column->addWidget(
        new TextLabel(title, HalvexFont::system(13, HalvexFont::Semibold), HalvexToken::textPrimary()));
    return column;
}

void CardChrome::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(shape, HalvexTheme::contentBackgroundPure());
    // Stroked inside the edge.
    QPainterPath edge;
    // Inset by half a pixel so the 1-pixel pen lies entirely inside the fill. The radius shrinks
    // by the same half so both curves stay concentric.
    edge.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.setPen(QPen(HalvexTheme::hairline(), 1));
    painter.drawPath(edge);
}
