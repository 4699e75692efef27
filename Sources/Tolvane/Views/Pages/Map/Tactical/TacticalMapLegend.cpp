/*
 * Draws the map legend as a glass panel holding nine items, each a coloured mark and a label, laid
 * out five per line: five on the first line and four on the second. items() builds the list once
 * from the attention words. sizeHint measures the wider of the two lines, and the constructor
 * fixes the panel's width and height from it. The constructor also sets a tooltip that spells out
 * every state and ring. paintEvent lets the glass panel draw first and then paints the marks and
 * labels over it.
 */
#include "TacticalMapLegend.h"

#include "Services/AttentionWords.h"
#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QPainter>
#include <QTextDocument>
#include <QtMath>

using namespace TacticalHUD;

namespace {
// Serves both as the fixed panel height and as the box the two lines are centred in while
// painting: (42 − 2·14) / 2 gives a top of 7.
constexpr int legendHeight = 42;
constexpr int perLine = 5;
constexpr qreal sidePadding = 11;
constexpr qreal lineHeight = 14;
constexpr qreal markBox = 10;
constexpr qreal markGap = 4;
constexpr qreal itemSpacing = 10;

const QFont &textFont() {
    static const QFont font = TacticalDrawing::font(9, QFont::Medium);
    return font;
}

qreal itemWidth(const TacticalMapLegend::Item &item) {
    return markBox + markGap + TacticalDrawing::textWidth(textFont(), item.text);
}

// Sums up to five item widths starting at first, with itemSpacing between items but not before the
// first. It returns 0 when first is past the end of the list.
qreal lineWidth(qsizetype first) {
    const QList<TacticalMapLegend::Item> &items = TacticalMapLegend::items();
    qreal width = 0;
    for (qsizetype i = first; i < std::min(first + perLine, items.size()); ++i)
        width += itemWidth(items.at(i)) + (i > first ? itemSpacing : 0);
    return width;
}
} // namespace

TacticalMapLegend::TacticalMapLegend(QWidget *parent) : TacticalGlassPanel(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(QStringLiteral("图例"));
    // The tooltip lists the seven point states separately, including noGit and noCommits, which
    // items() merges into a single entry.
    QStringList lines;
    for (const PointState state :
         {PointState::clean, PointState::uncommitted, PointState::operation, PointState::elsewhere,
          PointState::unknown, PointState::noGit, PointState::noCommits})
        lines << AttentionWords::of(state).text + QStringLiteral("：") + AttentionWords::of(state).tooltip;
    for (const SyncRing ring : {SyncRing::ahead, SyncRing::behind, SyncRing::diverged})
        lines << QStringLiteral("%1（外圈）：%2")
                     .arg(AttentionWords::of(ring).text, AttentionWords::of(ring).tooltip);
    // Converted to rich text so that the newlines between entries survive as line breaks in the
    // tooltip.
    setToolTip(Qt::convertFromPlainText(lines.join(QLatin1Char('\n'))));
    // sizeHint depends only on the static item list, so it can already be used here in the
    // constructor.
    setPanelWidth(sizeHint().width());
    setEqualHeight(legendHeight);
}

const QList<TacticalMapLegend::Item> &TacticalMapLegend::items() {
    // The order matters: paintEvent picks each item's line from its index. The five dots therefore
    // fill the first line, and the merged hollow entry plus the three rings fill the second.
    static const QList<Item> list = [] {
        QList<Item> items;
        for (const PointState state : {PointState::clean, PointState::uncommitted, PointState::operation,
                                       PointState::elsewhere, PointState::unknown})
            items.append(
                {AttentionWords::of(state).text, QColor(AttentionWords::of(state).colour), Look::dot});
        // No git and no commits look alike: a hollow ring of the same neutral colour.
        items.append({AttentionWords::of(PointState::noGit).text + QStringLiteral(" / ") +
                          AttentionWords::of(PointState::noCommits).text,
                      QColor(AttentionWords::of(PointState::noGit).colour), Look::hollow});
        for (const SyncRing ring : {SyncRing::ahead, SyncRing::behind, SyncRing::diverged})
            items.append(
                {AttentionWords::of(ring).text, QColor(AttentionWords::of(ring).colour), Look::ring});
        return items;
    }();
    return list;
}

QSize TacticalMapLegend::sizeHint() const {
    // Only two lines are measured, which covers the nine items; the padding goes on both sides and
    // the fractional width is rounded up.
    return {qCeil(2 * sidePadding + std::max(lineWidth(0), lineWidth(perLine))), legendHeight};
}

void TacticalMapLegend::paintEvent(QPaintEvent *event) {
    TacticalGlassPanel::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<Item> &list = items();
    // With the 42-pixel height, the first line starts at y 7 and the second at y 21.
    const qreal top = (legendHeight - 2 * lineHeight) / 2.0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const Item &item = list.at(i);
        const qsizetype line = i / perLine;
        qreal x = sidePadding;
        // Walks back over the earlier items on the same line with the same arithmetic as
        // lineWidth, so each line ends within the width from sizeHint.
        for (qsizetype before = line * perLine; before < i; ++before)
            x += itemWidth(list.at(before)) + itemSpacing;
        const qreal y = top + qreal(line) * lineHeight;
        const QPointF centre(x + markBox / 2, y + lineHeight / 2);
        switch (item.look) {
        case Look::dot:
            painter.setPen(Qt::NoPen);
            painter.setBrush(item.colour);
            painter.drawEllipse(centre, 3.5, 3.5);
            break;
        case Look::hollow:
        case Look::ring:
            // A ring gets a thicker pen and a larger radius (4.5 against 3.5), so sync rings stay
            // distinct from the hollow no-git entry.
            painter.setPen(QPen(item.colour, item.look == Look::ring ? 1.6 : 1.3));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, item.look == Look::ring ? 4.5 : 3.5,
                                item.look == Look::ring ? 4.5 : 3.5);
            break;
        }
        TacticalDrawing::paintText(painter, QRectF(x + markBox + markGap, y, itemWidth(item), lineHeight),
                                   Qt::AlignLeft | Qt::AlignVCenter, textFont(), at(white, 0.72), item.text,
                                   std::nullopt, false);
    }
}
