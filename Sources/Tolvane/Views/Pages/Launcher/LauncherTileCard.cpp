/*
 * Paints one action tile by hand. The top row has a protocol icon box, a protocol label and an
 * optional shortcut badge; below come the elided name and up to two summary lines. The bottom row
 * holds the context label, the trigger count and a child trigger button. heightForWidth uses the
 * same constants and wrapping as paintEvent, so the height fits the summary at the given width. A
 * click on the tile emits selectRequested, and a click on the child emits triggerRequested.
 * Selection or hover drive a 120 ms emphasis animation that raises the opacity, and flashing dims
 * the trigger's fill.
 */
#include "LauncherTileCard.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Theme/SymbolIcon.h"
#include "Views/Kit/PaintedButton.h"
#include "Views/Pages/Launcher/LauncherGlassCard.h"
#include "Views/Pages/Launcher/LauncherProtocolIcon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

namespace {
// These layout constants are shared by heightForWidth, placeTrigger and paintEvent; changing one
// moves painting and sizing together.
constexpr qreal padding = 12;
constexpr qreal iconBox = 28;
constexpr qreal stackSpacing = 10;
constexpr qreal textSpacing = 4;
constexpr qreal bottomRowHeight = 24;
constexpr int summaryLines = 2;

QFont nameFont() {
    return HalvexFont::system(13, HalvexFont::Semibold);
}
QFont summaryFont() {
    return HalvexFont::system(11);
}
QFont smallFont(HalvexFont::Weight weight) {
    return HalvexFont::system(10, weight);
}

// Lays `text` out in lines of `width`, at most `maxLines`, the last one elided when more follows.
QStringList wrappedLines(const QString &text, const QFont &font, qreal width, int maxLines) {
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before reading textStart and textLength, because it decides where
        // this line breaks.
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart());
            lines.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        // Trimming drops the spaces left at a word break.
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

qreal lineHeight(const QFont &font) {
    // Rounding up keeps each line a whole number of pixels, so the sums in heightForWidth and
    // paintEvent agree.
    return std::ceil(QFontMetricsF(font).height());
}

// A text on a filled shape, `horizontal` padding, `height` tall; returns its width.
qreal badgeWidth(const QString &text, const QFont &font, qreal horizontal) {
    // A text 30.2 wide with a padding of 6 rounds up to 31 and gives a width of 43.
    return std::ceil(QFontMetricsF(font).horizontalAdvance(text)) + 2 * horizontal;
}

void drawBadge(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
               const QColor &color, const QColor &fill, qreal radius,
               const QColor &border = Qt::transparent) {
    QPainterPath shape;
    const QRectF inner = rect.adjusted(0.25, 0.25, -0.25, -0.25);
    // A negative radius asks for a full pill: half the inset height at both corners.
    shape.addRoundedRect(inner, radius < 0 ? inner.height() / 2 : radius,
                         radius < 0 ? inner.height() / 2 : radius);
    painter.fillPath(shape, fill);
    // The stroke is drawn only for a border with some alpha, so the default transparent border
    // skips it.
    if (border.alpha() > 0) {
        painter.setPen(QPen(border, 0.5));
        painter.drawPath(shape);
    }
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
}
} // namespace

LauncherTileCard::LauncherTileCard(QWidget *parent)
    : QAbstractButton(parent), m_trigger(new PaintedButton(QString(), {}, this)) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &LauncherTileCard::selectRequested);
    connect(m_trigger, &QAbstractButton::clicked, this, &LauncherTileCard::triggerRequested);
    m_trigger->setLook([this](QPainter &painter, const QRectF &rect, const PaintedButton &) {
        // A flashing tile fills its trigger at 0.5 opacity instead of 0.92.
        const QColor fill = withOpacity(HalvexToken::signal(), m_flashing ? 0.5 : 0.92);
        drawBadge(painter, rect, triggerTitle(), smallFont(HalvexFont::Bold), Qt::white, fill, -1);
    });
    m_emphasisAnimation.setDuration(120);
    m_emphasisAnimation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_emphasisAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_emphasis = value.toReal();
        update();
    });
}

QString LauncherTileCard::triggerTitle() const {
    // The title also sets the trigger's width in placeTrigger: "查看步骤" for sopOnly, "触发" for every
    // other protocol.
    return m_action.protocolKind == LauncherProtocol::sopOnly ? QStringLiteral("查看步骤")
                                                              : QStringLiteral("触发");
}

void LauncherTileCard::setAction(const LauncherAction &action) {
    // An equal action is a no-op. Otherwise the names update, the trigger is re-placed because its
    // title width may change, and updateGeometry runs because the height depends on the summary.
    if (action == m_action) return;
    m_action = action;
    setAccessibleName(action.name);
    m_trigger->setAccessibleName(triggerTitle() + QStringLiteral(" ") + action.name);
    placeTrigger();
    updateGeometry();
    update();
}

void LauncherTileCard::setSelected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    animateEmphasis();
}

void LauncherTileCard::setFlashing(bool flashing) {
    if (flashing == m_flashing) return;
    m_flashing = flashing;
    m_trigger->update();
}

void LauncherTileCard::animateEmphasis() {
    // The target is 1 while the tile is selected or hovered, and 0 otherwise.
    const qreal target = (m_selected || m_hovering) ? 1.0 : 0.0;
    m_emphasisAnimation.stop();
    // A hidden tile jumps straight to the target instead of animating where nothing shows.
    if (!isVisible()) {
        m_emphasis = target;
        update();
        return;
    }
    // Starting from the current value lets a reversal midway continue from where the emphasis is.
    m_emphasisAnimation.setStartValue(m_emphasis);
    m_emphasisAnimation.setEndValue(target);
    m_emphasisAnimation.start();
}

int LauncherTileCard::heightForWidth(int width) const {
    // The text width never drops below 10, even for very narrow tiles.
    const qreal textWidth = qMax<qreal>(width - 2 * padding, 10);
    // At least one summary line is counted, so an empty summary keeps the same slot.
    const int summaryCount =
        qMax<int>(1, int(wrappedLines(m_action.summary, summaryFont(), textWidth, summaryLines).size()));
    const qreal content = iconBox + stackSpacing + lineHeight(nameFont()) + textSpacing +
                          summaryCount * lineHeight(summaryFont()) + stackSpacing + bottomRowHeight;
    return qMax(minimumTileHeight, int(std::ceil(content + 2 * padding)));
}

void LauncherTileCard::placeTrigger() {
    // The trigger is anchored to the bottom-right inside the padding, with 10 of horizontal
    // padding around its title.
    const int width = int(badgeWidth(triggerTitle(), smallFont(HalvexFont::Bold), 10));
    m_trigger->setGeometry(this->width() - int(padding) - width,
                           height() - int(padding) - int(bottomRowHeight), width, int(bottomRowHeight));
}

// A resize moves the right and bottom edges the trigger is anchored to.
void LauncherTileCard::resizeEvent(QResizeEvent *) {
    placeTrigger();
}

void LauncherTileCard::enterEvent(QEnterEvent *event) {
    QAbstractButton::enterEvent(event);
    m_hovering = true;
    animateEmphasis();
}

void LauncherTileCard::leaveEvent(QEvent *event) {
    QAbstractButton::leaveEvent(event);
    m_hovering = false;
    animateEmphasis();
}

void LauncherTileCard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // Opacity runs from 0.94 at rest to 1.0 at full emphasis.
    painter.setOpacity(0.94 + 0.06 * m_emphasis);

    const QRectF bounds = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    QPainterPath shape;
    shape.addRoundedRect(bounds, 12, 12);
    painter.fillPath(shape, LauncherGlassCard::fill());
    painter.setPen(
        QPen(m_selected ? withOpacity(HalvexToken::signal(), 0.6) : HalvexToken::borderHairline(), 0.5));
    painter.drawPath(shape);

    const qreal left = padding;
    const qreal right = width() - padding;
    qreal y = padding;

    // Top row: icon box, protocol label, gap, badge.
    const QRectF box(left, y, iconBox, iconBox);
    QPainterPath boxShape;
    boxShape.addRoundedRect(box, 7, 7);
    painter.fillPath(boxShape, HalvexToken::signalSoft());
    SymbolIcon::paint(painter, box, LauncherProtocolIcon::symbol(m_action.protocolKind), 12,
                      HalvexToken::signal(), SymbolWeight::Semibold);
    const QString label = LauncherProtocols::displayLabel(m_action.protocolKind);
    const QFont labelFont = smallFont(HalvexFont::Semibold);
    const QRectF labelRect(box.right() + 8, box.center().y() - 10, badgeWidth(label, labelFont, 6), 20);
    drawBadge(painter, labelRect, label, labelFont, HalvexToken::textSecondary(), HalvexToken::surface(), -1);
    if (m_action.shortcutBadge) {
        const QFont badgeFont = HalvexFont::mono(10, HalvexFont::Semibold);
        const qreal badge = badgeWidth(*m_action.shortcutBadge, badgeFont, 6);
        // The badge is right-aligned, but on a tile too narrow for that it is pushed to 4 px right
        // of the label.
        const QRectF badgeRect(qMax(right - badge, labelRect.right() + 4), box.center().y() - 10, badge, 20);
        drawBadge(painter, badgeRect, *m_action.shortcutBadge, badgeFont, HalvexToken::textPrimary(),
                  HalvexToken::surfaceHover(), 4, HalvexToken::borderSoft());
    }
    y += iconBox + stackSpacing;

    // Name and summary.
    const qreal textWidth = right - left;
    painter.setFont(nameFont());
    painter.setPen(HalvexToken::textPrimary());
    const qreal nameHeight = lineHeight(nameFont());
    painter.drawText(QRectF(left, y, textWidth, nameHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(nameFont()).elidedText(m_action.name, Qt::ElideRight, textWidth));
    y += nameHeight + textSpacing;
    painter.setFont(summaryFont());
    painter.setPen(HalvexToken::textTertiary());
    const qreal summaryLine = lineHeight(summaryFont());
    for (const QString &line : wrappedLines(m_action.summary, summaryFont(), textWidth, summaryLines)) {
        painter.drawText(QRectF(left, y, textWidth, summaryLine),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += summaryLine;
    }

    // Bottom row: context, count, gap, the trigger button (a child).
    const qreal rowTop = height() - padding - bottomRowHeight;
    const QString count = QStringLiteral("×") + QString::number(m_action.triggerCount);
    const QFont countFont = smallFont(HalvexFont::Semibold);
    const qreal countWidth = std::ceil(QFontMetricsF(countFont).horizontalAdvance(count));
    // Context and count must end 12 px before the trigger, with 8 between them. With the trigger
    // at x 200, left 12 and a count 20 wide, the context gets 148; the room is clamped at 0.
    const qreal contextRoom = qMax<qreal>(0, m_trigger->x() - 4 - 8 - countWidth - 8 - left);
    const QFont contextFont = smallFont(HalvexFont::Medium);
    const QString context =
        QFontMetricsF(contextFont).elidedText(m_action.contextLabel, Qt::ElideRight, contextRoom);
    // Measured after eliding, so the count follows straight after the text actually shown.
    const qreal contextWidth = std::ceil(QFontMetricsF(contextFont).horizontalAdvance(context));
    painter.setFont(contextFont);
    painter.setPen(HalvexToken::textSecondary());
    painter.drawText(QRectF(left, rowTop, contextWidth, bottomRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     context);
    painter.setFont(countFont);
    painter.setPen(HalvexToken::textMuted());
    painter.drawText(QRectF(left + contextWidth + 8, rowTop, countWidth, bottomRowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, count);
}
