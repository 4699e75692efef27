/*
 * Paints a clickable card for one open window: its icon with an optional slot badge, up to two
 * title lines, the owner, the size and a trailing slot mark or arrow. Three eased values drive the
 * look, the press scale, the hover amount and the selection amount, each restarted from its
 * current value by easeTo and repainting on every step. The icon is taken from the shared loader,
 * and again when the loader announces the same name at 40 px. heightForWidth and paintEvent use
 * the same padding, fonts and title breaking, so the height asked for matches what is painted.
 */
#include "WindowCard.h"

#include "Services/IconLoader.h"
#include "Theme/ColorBlend.h"
#include "Theme/GlowPainter.h"
#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Theme/SymbolIcon.h"
#include "Views/Kit/PlainToolTip.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace {
// trailingWidth reserves room on the right for the slot mark whether or not one is shown.
constexpr qreal padding = 14, iconSide = 40, gap = 12, trailingWidth = 30;

QFont titleFont() {
    return HalvexFont::system(13, HalvexFont::Semibold);
}
QFont smallFont(HalvexFont::Weight weight = HalvexFont::Regular) {
    return HalvexFont::system(11, weight);
}

// The title broken into at most two lines of `width`; the second is elided when more remains.
QStringList titleLines(const QString &text, qreal width) {
    QTextLayout layout(text, titleFont());
    layout.beginLayout();
    QStringList lines;
    for (int i = 0; i < 2; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        // Only the second line looks for leftover text: when it ends short of the text's end,
        // everything from its start is elided into that one line, so a title never takes a third
        // line.
        if (i == 1 && line.textStart() + line.textLength() < text.size())
            lines << QFontMetricsF(titleFont()).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
        else
            lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}
} // namespace

WindowCard::WindowCard(const OpenWindowItem &item, IconLoader &icons, QWidget *parent)
    : QAbstractButton(parent), m_icons(icons) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // The press rests at a scale of 1 and hover and selection at 0; start and end are both set to
    // that rest value so currentValue() reads it before any animation has run.
    for (auto [animation, initial] : {std::pair{&m_press, 1.0}, {&m_hoverEase, 0.0}, {&m_selectEase, 0.0}}) {
        animation->setDuration(120);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setStartValue(initial);
        animation->setEndValue(initial);
        connect(animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }
    // Pressing shrinks the card to 98.5 % about its centre; releasing eases it back to full size.
    connect(this, &QAbstractButton::pressed, this, [this] { easeTo(m_press, 0.985); });
    connect(this, &QAbstractButton::released, this, [this] { easeTo(m_press, 1.0); });
    // The loader serves every card, so each card ignores icons for other names or other sizes.
    connect(&icons, &IconLoader::iconReady, this, [this](const QString &iconName, int side) {
        if (iconName != m_item.iconName || side != int(iconSide)) return;
        takeIcon();
        update();
    });
    setItem(item);
}

void WindowCard::setItem(const OpenWindowItem &item) {
    // The icon is taken again only on the first call or when the icon name changes; an item equal
    // to the current one otherwise returns early with no repaint.
    const bool newIcon = !m_iconAsked || item.iconName != m_item.iconName;
    if (item == m_item && !newIcon) return;
    m_item = item;
    if (newIcon) {
        m_iconAsked = true;
        takeIcon();
    }
    setAccessibleName(item.displayTitle());
    const QString help =
        QStringLiteral("唤起：") + item.ownerName + QStringLiteral(" · ") + item.displayTitle();
    setToolTip(plainToolTip(help)); // titles are other programs' text: never markup
    setAccessibleDescription(help);
    // A new title can change its number of lines and with it the height from heightForWidth.
    updateGeometry();
    update();
}

void WindowCard::takeIcon() {
    // With no icon available the pixmap is null, and paintEvent draws a generic window symbol in
    // its place.
    m_icon = m_icons.icon(m_item.iconName, int(iconSide), devicePixelRatioF()).value_or(QPixmap());
}

void WindowCard::setSlot(std::optional<int> slot) {
    if (slot == m_slot) return;
    m_slot = slot;
    update();
}

void WindowCard::setSelected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    // Selection eases over 120 ms, while a slot change in setSlot shows at once.
    easeTo(m_selectEase, selected ? 1 : 0);
}

void WindowCard::easeTo(QVariantAnimation &animation, qreal target) {
    // Starting from the current value lets a reversal in mid-animation continue smoothly instead
    // of jumping.
    const qreal current = animation.currentValue().toReal();
    animation.stop();
    animation.setStartValue(current);
    animation.setEndValue(target);
    animation.start();
}

QString WindowCard::trailingMark() const {
    // Slot 3 gives "Ctrl+3"; no slot gives an empty mark.
    return m_slot ? QStringLiteral("Ctrl+%1").arg(*m_slot) : QString();
}

QRectF WindowCard::cardRect() const {
    // The margin of bleed around the card is where the shadow shows, since the shadow pixmap
    // covers the whole widget.
    return QRectF(rect()).adjusted(bleed, bleed, -bleed, -bleed);
}

qreal WindowCard::textWidth(qreal cardWidth) const {
    // The text gets what remains after padding on both sides, the 40 px icon, two gaps and the
    // trailing column, but never less than 40; a 300 px card leaves 300 − 28 − 40 − 24 − 30 = 178.
    return std::max<qreal>(40, cardWidth - 2 * padding - iconSide - 2 * gap - trailingWidth);
}

int WindowCard::heightForWidth(int width) const {
    const qreal lineTitle = QFontMetricsF(titleFont()).height();
    const qreal lineSmall = QFontMetricsF(smallFont()).height();
    const qreal title = titleLines(m_item.displayTitle(), textWidth(width)).size() * lineTitle;
    // Title lines, 4 px, the owner line, 4 px and the size line; the card is never shorter than
    // the icon plus padding.
    const qreal column = title + 4 + lineSmall + 4 + lineSmall;
    return int(std::ceil(2 * padding + std::max(iconSide, column))) + 2 * bleed;
}

bool WindowCard::hitButton(const QPoint &pos) const {
    // Only presses inside the card count, not those in the shadow margin around it.
    return cardRect().contains(pos);
}

void WindowCard::setHovering(bool hovering) {
    if (hovering == m_hovering) return;
    m_hovering = hovering;
    setCursor(hovering ? Qt::PointingHandCursor : Qt::ArrowCursor);
    easeTo(m_hoverEase, hovering ? 1 : 0);
}

void WindowCard::mouseMoveEvent(QMouseEvent *event) {
    // Hover is tested against the card rectangle, the same area that takes clicks.
    setHovering(cardRect().contains(event->position()));
    QAbstractButton::mouseMoveEvent(event);
}

void WindowCard::leaveEvent(QEvent *event) {
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

void WindowCard::hideEvent(QHideEvent *event) {
    // Hover and press belong to the page on screen.
    setHovering(false);
    setDown(false);
    // Selection is kept; press and hover go back to rest without animating, so a card shown again
    // starts plain.
    for (QVariantAnimation *animation : {&m_press, &m_hoverEase}) {
        const qreal rest = animation == &m_press ? 1.0 : 0.0;
        animation->stop();
        animation->setStartValue(rest);
        animation->setEndValue(rest);
    }
    QAbstractButton::hideEvent(event);
}

const QPixmap &WindowCard::shadow(const QRectF &card, qreal radius, qreal opacity) {
    const QString key = QStringLiteral("%1x%2 %3 %4 %5")
                            .arg(card.width())
                            .arg(card.height())
                            .arg(radius)
                            .arg(opacity)
                            .arg(devicePixelRatioF());
    // The key holds size, blur, opacity and pixel ratio, so the pixmap is rebuilt only when one of
    // them changes, as it does while hover eases the blur.
    if (key == m_shadowKey) return m_shadow;
    const qreal ratio = devicePixelRatioF();
    // The pixmap spans the whole widget so the blur can spread past the card's edge; the shadow is
    // cast 3 px downward.
    QPixmap pixmap(size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(card, 11, 11);
    GlowPainter::dropShadow(painter, shape, HalvexToken::black(opacity), radius, QPointF(0, 3));
    painter.end();
    m_shadow = pixmap;
    m_shadowKey = key;
    return m_shadow;
}

void WindowCard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QRectF card = cardRect();
    const qreal scale = m_press.currentValue().toReal();
    // The press scale is applied about the card's centre, so the shadow, plate, icon and text all
    // shrink towards the middle together.
    painter.translate(card.center());
    painter.scale(scale, scale);
    painter.translate(-card.center());

    // Selection wins over hover for fill and border; hover alone decides the shadow's blur.
    const qreal hover = m_hoverEase.currentValue().toReal();
    const qreal select = m_selectEase.currentValue().toReal();
    // Selection lifts the resting shadow opacity from 0.22 to 0.35 and hover lifts the rest of the
    // way to 0.35; with no selection and hover at 0.5 it is 0.285.
    const qreal restingShadow = 0.22 + (0.35 - 0.22) * select;
    const qreal shadowOpacity = restingShadow + (0.35 - restingShadow) * hover;
    // Rounding the blur to whole pixels and the opacity to hundredths limits how often the cached
    // shadow is rebuilt during an ease.
    painter.drawPixmap(0, 0, shadow(card, qRound(8 + 4 * hover), qRound(shadowOpacity * 100) / 100.0));
    QPainterPath plate;
    plate.addRoundedRect(card, 11, 11);
    painter.fillPath(plate,
                     blendColor(HalvexTheme::contentBackgroundPure(), HalvexTheme::selectionFill(), select));
    // The border grows from 1 to 1.5 px with selection; the path is inset by half the stroke with
    // a matching radius, so the stroke stays inside the plate.
    const qreal border = 1 + 0.5 * select;
    const QColor unselectedBorder =
        blendColor(HalvexTheme::hairline(), withOpacity(HalvexToken::iceCyan(), 0.35), hover);
    const QColor borderColor =
        blendColor(unselectedBorder, withOpacity(HalvexToken::iceCyan(), 0.65), select);
    QPainterPath inner;
    inner.addRoundedRect(card.adjusted(border / 2, border / 2, -border / 2, -border / 2), 11 - border / 2,
                         11 - border / 2);
    painter.setPen(QPen(borderColor, border));
    painter.drawPath(inner);

    // Icon with its slot badge.
    const QRectF icon(card.left() + padding, card.top() + padding, iconSide, iconSide);
    if (!m_icon.isNull())
        painter.drawPixmap(icon, m_icon, QRectF(QPointF(0, 0), QSizeF(m_icon.size())));
    else
        SymbolIcon::paint(painter, icon, QStringLiteral("macwindow"), 28, HalvexToken::textTertiary());
    if (m_slot) {
        const QFont badgeFont = HalvexFont::mono(9, HalvexFont::Bold);
        const QString digits = QString::number(*m_slot);
        const QFontMetricsF metrics(badgeFont);
        // The badge is never narrower than it is tall, so a single digit gives a round badge; it
        // sits 6 px above and left of the icon, over its corner.
        const QSizeF badgeSize(std::max(metrics.horizontalAdvance(digits) + 8, metrics.height() + 2),
                               metrics.height() + 2);
        const QRectF badge(icon.topLeft() - QPointF(6, 6), badgeSize);
        painter.setPen(Qt::NoPen);
        painter.setBrush(HalvexToken::iceCyan());
        painter.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
        painter.setFont(badgeFont);
        painter.setPen(HalvexToken::black(0.85));
        painter.drawText(badge, Qt::AlignCenter, digits);
    }

    // Title, owner, size.
    const qreal textLeft = icon.right() + gap;
    const qreal width = textWidth(card.width());
    qreal y = card.top() + padding;
    const qreal lineTitle = QFontMetricsF(titleFont()).height();
    painter.setFont(titleFont());
    painter.setPen(HalvexToken::textPrimary());
    for (const QString &line : titleLines(m_item.displayTitle(), width)) {
        painter.drawText(QRectF(textLeft, y, width, lineTitle), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineTitle;
    }
    y += 4;
    const QFontMetricsF small(smallFont());
    painter.setFont(smallFont());
    painter.setPen(HalvexToken::textSecondary());
    painter.drawText(QRectF(textLeft, y, width, small.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     small.elidedText(m_item.ownerName, Qt::ElideRight, width));
    y += small.height() + 4;
    const QFont sizeFont = HalvexFont::mono(11, HalvexFont::Medium); // digits of fixed width
    painter.setFont(sizeFont);
    painter.setPen(HalvexToken::textTertiary());
    const QString size = m_item.sizeLabel();
    const qreal sizeWidth = QFontMetricsF(sizeFont).horizontalAdvance(size);
    painter.drawText(QRectF(textLeft, y, sizeWidth + 1, small.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     size);
    // A window without a real title gets an orange "无标题" just after its size.
    if (!m_item.hasRealTitle()) {
        painter.setFont(smallFont());
        painter.setPen(withOpacity(HalvexToken::orange(), 0.9));
        painter.drawText(QRectF(textLeft + sizeWidth + 8, y, width, small.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("无标题"));
    }

    // Trailing mark.
    const QRectF trailing(card.right() - padding - trailingWidth, card.top() + padding, trailingWidth,
                          lineTitle);
    // With a slot the mark shows its key, in the accent colour when selected; without one an arrow
    // appears only while hovered or selected.
    if (m_slot) {
        const QFont markFont = HalvexFont::mono(10, HalvexFont::Semibold);
        painter.setFont(markFont);
        painter.setPen(m_selected ? HalvexToken::iceCyan() : HalvexToken::textTertiary());
        painter.drawText(trailing, Qt::AlignRight | Qt::AlignVCenter, trailingMark());
    } else if (m_hovering || m_selected) {
        const qreal side = SymbolIcon::sideFor(12);
        SymbolIcon::paint(painter,
                          QRectF(trailing.right() - side, trailing.center().y() - side / 2, side, side),
                          QStringLiteral("arrow.up.forward.square"), 12, HalvexToken::textTertiary(),
                          SymbolWeight::Semibold);
    }
}
