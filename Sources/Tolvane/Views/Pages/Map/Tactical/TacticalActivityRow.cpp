/*
 * Paints one commit row as a cached layer: the rail and diamond, a header with the project name
 * and clock, up to two subject lines, and a footer with the hash and author. The height follows
 * the width: heightForWidth wraps the subject to the text column, so a layout gives a long subject
 * a second line. setCommit, setFirst and setLast repaint only on change. paintContent keys the
 * cached pixmap on every drawn value, so an unchanged row reuses its pixels.
 */
#include "TacticalActivityRow.h"

#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"
#include "Views/Pages/Map/Tactical/TacticalPOIRow.h"

#include <QPainter>

using namespace TacticalHUD;

namespace {
constexpr qreal verticalPadding = 6;
constexpr qreal trailingPadding = 8;
constexpr qreal railWidth = 12;
constexpr qreal railSpacing = 10;
constexpr qreal columnSpacing = 3;
constexpr qreal headerHeight = 14;
constexpr qreal subjectLineHeight = 15;
constexpr qreal footerHeight = 13;
constexpr qreal topSegment = 6;
constexpr qreal diamondHeight = 8.5;
const QString diamond = QStringLiteral("◆");

const QFont &projectFont() {
    static const QFont font = TacticalDrawing::font(11, QFont::DemiBold);
    return font;
}
const QFont &timeFont() {
    static const QFont font = TacticalDrawing::font(10, QFont::Medium, true);
    return font;
}
const QFont &subjectFont() {
    static const QFont font = TacticalDrawing::font(11, QFont::Medium);
    return font;
}
const QFont &hashFont() {
    static const QFont font = TacticalDrawing::font(10, QFont::Medium, true);
    return font;
}
const QFont &authorFont() {
    static const QFont font = TacticalDrawing::font(10);
    return font;
}
const QFont &diamondFont() {
    static const QFont font = TacticalDrawing::font(7, QFont::Bold);
    return font;
}

// Example: for a 324 px row, 324 − 12 − 10 − 8 = 294 px are left for text.
qreal columnWidth(qreal rowWidth) {
    return rowWidth - railWidth - railSpacing - trailingPadding;
}
} // namespace

// A fixed vertical policy with height-for-width makes layouts ask heightForWidth, not sizeHint,
// for each row's height.
TacticalActivityRow::TacticalActivityRow(QWidget *parent) : TacticalControl(Feedback::Plain, parent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TacticalActivityRow::setCommit(const GitCommit &commit) {
    // An equal commit returns before the accessible name, geometry or paint is touched.
    if (m_commit == commit) return;
    const bool subjectChanged = m_commit.subject != commit.subject;
    m_commit = commit;
    setAccessibleName(commit.projectName + QStringLiteral(" ") + commit.subject);
    // Only the subject can change the line count and so the height; other fields just repaint.
    if (subjectChanged) updateGeometry();
    update();
}

void TacticalActivityRow::setFirst(bool isFirst) {
    if (m_isFirst == isFirst) return;
    m_isFirst = isFirst;
    update();
}

void TacticalActivityRow::setLast(bool isLast) {
    if (m_isLast == isLast) return;
    m_isLast = isLast;
    update();
}

QStringList TacticalActivityRow::subjectLines(qreal rowWidth) const {
    // The wrap is capped at two lines, so the row is never taller than two subject lines.
    return TacticalDrawing::wrapLines(subjectFont(), m_commit.subject, columnWidth(rowWidth), 2);
}

int TacticalActivityRow::heightForWidth(int width) const {
    // Example: one line gives 12 + 14 + 3 + 15 + 3 + 13 = 60, and two give 75. An empty subject
    // still reserves one line, matching paintRow.
    const qsizetype lines = qMax<qsizetype>(1, subjectLines(width).size());
    return qCeil(2 * verticalPadding + headerHeight + columnSpacing + qreal(lines) * subjectLineHeight +
                 columnSpacing + footerHeight);
}

QSize TacticalActivityRow::visualSize() const {
    const int width = 324;
    return {width, heightForWidth(width)};
}

void TacticalActivityRow::paintContent(QPainter &painter, const QRectF &visual) {
    const QString time = TacticalPOIRow::hudClock(m_commit.date);
    // The key covers every value drawn, including the formatted clock, which can change while the
    // commit stays the same.
    const quint64 key = qHashMulti(0, m_isFirst, m_isLast, m_commit.id, m_commit.subject,
                                   m_commit.projectName, m_commit.author, time);
    painter.drawPixmap(0, 0,
                       m_drawn.pixmap(this, key, [&](QPainter &layer) { paintRow(layer, visual, time); }));
}

void TacticalActivityRow::paintRow(QPainter &painter, const QRectF &visual, const QString &time) {
    const qreal railCentre = visual.left() + railWidth / 2;
    // The diamond starts 12 below the row's top: the padding plus the short rail segment above it.
    const qreal diamondTop = visual.top() + verticalPadding + topSegment;
    // The rail spans the row's padding too, so stacked rows draw one unbroken line.
    if (!m_isFirst)
        painter.fillRect(QRectF(railCentre - 0.5, visual.top(), 1, diamondTop - visual.top()),
                         at(iceCyan, 0.22));
    // The segment below the diamond runs from its bottom edge to the row's bottom and is skipped
    // on the last row, so the rail ends at the final diamond.
    if (!m_isLast)
        painter.fillRect(QRectF(railCentre - 0.5, diamondTop + diamondHeight, 1,
                                visual.bottom() - diamondTop - diamondHeight),
                         at(iceCyan, 0.22));
    // The diamond is centred in the 12 px rail column.
    TacticalDrawing::paintText(painter, QRectF(visual.left(), diamondTop, railWidth, diamondHeight),
                               Qt::AlignCenter, diamondFont(), at(iceCyan, 0.9), diamond, std::nullopt,
                               false);

    // The text column starts 22 px in, past the rail and its spacing, and ends 8 px short of the
    // right edge.
    const qreal left = visual.left() + railWidth + railSpacing;
    const qreal right = visual.right() - trailingPadding;
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    qreal y = visual.top() + verticalPadding;

    // The time is measured first so the project name stops 4 px before it. qMax keeps the name's
    // width from going negative when the time is very wide.
    const qreal timeWidth = TacticalDrawing::textWidth(timeFont(), time);
    TacticalDrawing::paintText(painter,
                               QRectF(left, y, qMax(0.0, right - left - timeWidth - 4), headerHeight), flags,
                               projectFont(), iceCyan, m_commit.projectName, Glow(at(iceCyan, 0.25), 2));
    TacticalDrawing::paintText(painter, QRectF(right - timeWidth - 1, y, timeWidth + 1, headerHeight),
                               Qt::AlignRight | Qt::AlignVCenter, timeFont(), slateBlue, time, std::nullopt,
                               false);
    y += headerHeight + columnSpacing;

    const QStringList lines = subjectLines(visual.width());
    for (const QString &line : lines) {
        TacticalDrawing::paintText(painter, QRectF(left, y, right - left, subjectLineHeight), flags,
                                   subjectFont(), at(white, 0.88), line, std::nullopt, false);
        y += subjectLineHeight;
    }
    // This keeps the footer in the same place heightForWidth sized for when the subject is empty.
    if (lines.isEmpty()) y += subjectLineHeight;
    y += columnSpacing;

    const QString hash = QStringLiteral("[") + m_commit.hash + QStringLiteral("]");
    const qreal hashWidth = TacticalDrawing::textWidth(hashFont(), hash);
    TacticalDrawing::paintText(painter, QRectF(left, y, hashWidth + 1, footerHeight), flags, hashFont(),
                               at(iceBlue, 0.85), hash, std::nullopt, false);
    // The author starts 6 px after the bracketed hash, and its width is clamped at zero when the
    // hash fills the column.
    const qreal authorLeft = left + hashWidth + 6;
    TacticalDrawing::paintText(painter, QRectF(authorLeft, y, qMax(0.0, right - authorLeft), footerHeight),
                               flags, authorFont(), slateBlue, m_commit.author);
}
