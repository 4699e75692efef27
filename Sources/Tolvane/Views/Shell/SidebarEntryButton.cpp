/*
 * Draws one rail entry and animates its selection. setSelected eases m_selection between 0 and 1
 * over 120 ms, and each paint reads that value to blend background, border, selection bar and icon
 * colour, so a half-faded entry mixes both looks. setExpanded picks between the two painters and a
 * different entry rectangle; hitButton limits presses to that rectangle. setBadgeCount keeps the
 * accessible description equal to the badge text shown at that moment.
 */
#include "SidebarEntryButton.h"

#include "Theme/GlowPainter.h"
#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Theme/SymbolIcon.h"
#include "Views/Kit/TacticalHoverCursorModifier.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {
QColor mix(const QColor &from, const QColor &to, qreal t) {
    const auto lerp = [t](float a, float b) { return float(a + (b - a) * t); };
    return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()),
                            lerp(from.blueF(), to.blueF()), lerp(from.alphaF(), to.alphaF()));
}
} // namespace

SidebarEntryButton::SidebarEntryButton(SidebarItem item, QWidget *parent)
    : QAbstractButton(parent), m_item(item), m_hover(new TacticalHoverCursorModifier(this)) {
    const QString title = SidebarItemInfo::title(item);
    setText(title);
    setToolTip(title);
    setAccessibleName(title);
    setCheckable(false);
    setFocusPolicy(Qt::TabFocus);
    m_selectionAnimation.setDuration(120);
    m_selectionAnimation.setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step stores the eased value and repaints; this lambda is the only place
    // m_selection changes.
    connect(&m_selectionAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_selection = value.toReal();
        update();
    });
}

void SidebarEntryButton::setSelected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    // Stopping and restarting from the current m_selection lets a reversal continue from where the
    // fade is: deselecting at 0.4 fades 0.4 → 0 instead of jumping.
    m_selectionAnimation.stop();
    m_selectionAnimation.setStartValue(m_selection);
    m_selectionAnimation.setEndValue(selected ? 1.0 : 0.0);
    m_selectionAnimation.start();
    update();
}

void SidebarEntryButton::setExpanded(bool expanded) {
    if (expanded == m_expanded) return;
    m_expanded = expanded;
    update();
}

void SidebarEntryButton::setBadgeCount(int count) {
    if (count == m_badgeCount) return;
    m_badgeCount = count;
    const QString badge = badgeText();
    // The description uses the displayed text, so a collapsed entry with 150 reads "99+", and a
    // count below 1 clears it.
    setAccessibleDescription(badge);
    update();
}

QString SidebarEntryButton::badgeText(int count, bool expanded) {
    if (count < 1) return {};
    // Only the collapsed form caps: 150 gives "99+" collapsed and "150" expanded; 0 or a negative
    // count gives an empty string.
    if (!expanded && count >= 100) return QStringLiteral("99+");
    return QString::number(count);
}

QRectF SidebarEntryButton::entryRect() const {
    const qreal inset = m_expanded ? 10 : 8;
    // The entry starts `overhang` below the widget top and is inset on both sides; a widget 64
    // wide, collapsed, gives an entry at x 8, y 3, 48 × 36.
    return {inset, overhang, width() - 2 * inset, entryHeight()};
}

bool SidebarEntryButton::hitButton(const QPoint &pos) const {
    // Points in the overhang strip or the side insets do not count as presses, so the full-width
    // widget does not enlarge the click target.
    return entryRect().contains(pos);
}

QColor SidebarEntryButton::foreground(qreal unselectedOpacity) const {
    // The unselected colour is the steel icon colour at the given opacity; it moves toward bright
    // ice cyan as m_selection rises, and the hover modifier brightens the result.
    return m_hover->brighten(mix(withOpacity(HalvexTheme::steelIcon(), unselectedOpacity),
                                 HalvexTheme::iceCyanBright(), m_selection));
}

void SidebarEntryButton::paintSelectionBar(QPainter &painter, const QRectF &bar, qreal glowOpacity) {
    // Nothing is drawn while fully deselected; painter opacity follows m_selection so the bar
    // fades with the animation, and save/restore keeps that opacity from reaching later drawing.
    if (m_selection <= 0) return;
    QPainterPath path;
    path.addRect(bar);
    painter.save();
    painter.setOpacity(m_selection);
    GlowPainter::glow(painter, path, withOpacity(HalvexTheme::iceCyan(), glowOpacity), 4);
    painter.fillPath(path, HalvexTheme::iceCyanBright());
    painter.restore();
}

void SidebarEntryButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QRectF entry = entryRect();
    if (m_expanded)
        paintExpanded(painter, entry);
    else
        paintCollapsed(painter, entry);
}

void SidebarEntryButton::paintCollapsed(QPainter &painter, const QRectF &entry) {
    const qreal hover = m_hover->progress();
    QPainterPath background;
    background.addRoundedRect(entry, 8, 8);
    // A white hover tint of up to 0.05 blends toward the selection fill as m_selection goes from 0
    // to 1.
    painter.fillPath(background,
                     mix(HalvexToken::white(0.05 * hover), HalvexTheme::selectionFill(), m_selection));
    if (m_selection > 0) {
        QPainterPath border;
        // The half-pixel inset and the radius reduced by 0.5 keep the 1-pixel stroke inside the
        // fill's edge.
        border.addRoundedRect(entry.adjusted(0.5, 0.5, -0.5, -0.5), 7.5, 7.5);
        painter.strokePath(border, QPen(withOpacity(HalvexTheme::iceCyan(), 0.75 * m_selection), 1));
    }
    // A 2-wide, 22-tall bar on the entry's left edge, centred vertically.
    paintSelectionBar(painter, QRectF(entry.left(), entry.center().y() - 11, 2, 22), 0.8);
    // Icon opacity runs from 0.72 at rest to 0.95 at full hover before the selection blend; the
    // weight switches at once with m_selected rather than fading.
    SymbolIcon::paint(painter, entry, SidebarItemInfo::icon(m_item), 15, foreground(0.72 + 0.23 * hover),
                      m_selected ? SymbolWeight::Semibold : SymbolWeight::Regular);

    const QString badge = badgeText();
    if (badge.isEmpty()) return;
    const QFont font = HalvexFont::mono(8, HalvexFont::Bold);
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(badge) + 8, metrics.height() + 3);
    // The badge sits 5 past the entry's right edge, inside the 8-point inset, and 3 above the
    // entry top; since the entry top is at overhang 3, the badge reaches the widget's top edge.
    const QRectF box(entry.right() + 5 - size.width(), entry.top() - 3, size.width(), size.height());
    QPainterPath shape;
    shape.addRoundedRect(box, 3, 3);
    GlowPainter::glow(painter, shape, withOpacity(HalvexTheme::iceCyan(), 0.25), 3);
    painter.fillPath(shape, HalvexToken::black(0.72));
    QPainterPath border;
    border.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    painter.strokePath(border, QPen(withOpacity(HalvexTheme::iceCyan(), 0.65), 1));
    painter.setFont(font);
    painter.setPen(HalvexTheme::iceCyanBright());
    painter.drawText(box, Qt::AlignCenter, badge);
}

void SidebarEntryButton::paintExpanded(QPainter &painter, const QRectF &entry) {
    const qreal hover = m_hover->progress();
    QPainterPath background;
    background.addRoundedRect(entry, 6, 6);
    painter.fillPath(background, mix(HalvexToken::white(0.05 * hover),
                                     withOpacity(HalvexTheme::iceCyan(), 0.12), m_selection));
    if (m_selection > 0) {
        QPainterPath border;
        border.addRoundedRect(entry.adjusted(0.5, 0.5, -0.5, -0.5), 5.5, 5.5);
        painter.strokePath(border, QPen(withOpacity(HalvexTheme::iceCyan(), 0.55 * m_selection), 1));
    }
    const QColor colour = foreground(0.85);
    // Row content is padded 10 on each side and 7 top and bottom inside the entry.
    const QRectF content = entry.adjusted(10, 7, -10, -7);
    qreal x = content.left();
    // The bar takes its place in the row while it shows, pushing the icon along.
    paintSelectionBar(painter, QRectF(x, content.center().y() - 8, 2, 16), 0.7);
    // The bar's width 2 plus an 8 gap, scaled by m_selection: at 0.5 the icon moves 5 right, fully
    // selected it moves 10.
    x += (2 + 8) * m_selection;
    SymbolIcon::paint(painter, QRectF(x, content.center().y() - 9, 18, 18), SidebarItemInfo::icon(m_item), 13,
                      colour, SymbolWeight::Regular);
    x += 18 + 8;

    qreal titleRight = content.right();
    const QString badge = badgeText();
    if (!badge.isEmpty()) {
        const QFont font = HalvexFont::mono(10, HalvexFont::Semibold);
        const QFontMetricsF metrics(font);
        const QSizeF size(metrics.horizontalAdvance(badge) + 12, metrics.height() + 4);
        // The badge is right-aligned in the content and centred vertically; a corner radius of
        // half its height gives round ends.
        const QRectF box(content.right() - size.width(), content.center().y() - size.height() / 2,
                         size.width(), size.height());
        QPainterPath capsule;
        capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(capsule, withOpacity(HalvexTheme::iceCyan(), 0.12));
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(box, Qt::AlignCenter, badge);
        // The title stops 8 before the badge.
        titleRight = box.left() - 8;
    }
    const QFont titleFont = HalvexFont::system(13, m_selected ? HalvexFont::Semibold : HalvexFont::Regular);
    painter.setFont(titleFont);
    painter.setPen(colour);
    // qMax keeps the width from going negative when icon and badge fill the row; the title spans
    // the entry's full height for vertical centring and is cut with an ellipsis to fit.
    const QRectF titleRect(x, entry.top(), qMax(0.0, titleRight - x), entry.height());
    painter.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     QFontMetricsF(titleFont).elidedText(text(), Qt::ElideRight, titleRect.width()));
}
