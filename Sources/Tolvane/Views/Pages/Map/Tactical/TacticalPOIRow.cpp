/*
 * Paints one project row in the map's list. The first line holds a diamond, the project name,
 * coloured attention marks, a root badge and a trailing time or branch; the second holds the place
 * and the last commit's subject. setProject derives the marks and help text from the project's
 * attention reasons and only repaints when something shown has changed. Selection and hover add a
 * gradient, a glowing border, a target symbol and corner brackets. paintContent hashes what the
 * drawing depends on into a cache key, and paintRow does the actual drawing into the cached
 * pixmap.
 */
#include "TacticalPOIRow.h"

#include "Services/ProjectAttention.h"
#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QLocale>
#include <QPainter>
#include <QTextDocument>

using namespace TacticalHUD;

namespace {
constexpr qreal sidePadding = 10;
constexpr qreal verticalPadding = 8;
constexpr qreal line1Height = 12;
constexpr qreal line2Height = 10;
constexpr qreal lineSpacing = 4;
constexpr qreal itemSpacing = 6;
constexpr qreal targetBox = 16;
const QString diamond = QStringLiteral("◆");
constexpr qreal markSpacing = 3;

const QFont &diamondFont() {
    static const QFont font = TacticalDrawing::font(8, QFont::Bold);
    return font;
}
// Two fonts kept as statics, so a row that changes selection switches weight without building a
// new font.
const QFont &nameFont(bool selected) {
    static const QFont semibold = TacticalDrawing::font(12, QFont::DemiBold);
    static const QFont medium = TacticalDrawing::font(12, QFont::Medium);
    return selected ? semibold : medium;
}
const QFont &badgeFont() {
    static const QFont font = TacticalDrawing::font(8, QFont::Bold, true);
    return font;
}
const QFont &metaFont() {
    static const QFont font = TacticalDrawing::font(10, QFont::Medium, true);
    return font;
}
const QFont &line2Font() {
    static const QFont font = TacticalDrawing::font(10);
    return font;
}
} // namespace

TacticalPOIRow::TacticalPOIRow(QWidget *parent) : TacticalControl(Feedback::Plain, parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TacticalPOIRow::setProject(const GitProject &project, const AttentionSilences &silences) {
    // The list hands every row its project again on each change of the page (a hover, a filter).
    if (project == m_project && silences == m_silences) return;
    m_silences = silences;
    // Silenced reasons still produce marks, but they are left out of the help lines below.
    const QList<AttentionReason> reasons = ProjectAttention::reasons(project, silences);
    const QList<AttentionWords::Mark> marks = AttentionWords::marks(reasons);
    QStringList lines;
    for (const AttentionReason &reason : reasons)
        if (!reason.silenced) lines.append(AttentionWords::line(reason));
    const QString help = lines.join(QLatin1Char('\n'));
    // Compares only what the row shows (the fields sameRow checks, the marks and the help text).
    // m_project is updated before the early return, so the next comparison is against the newest
    // project even when nothing is repainted.
    const bool looksSame = sameRow(m_project, project) && marks == m_marks && help == m_help;
    m_project = project;
    if (looksSame) return;
    m_marks = marks;
    m_help = help;
    setAccessibleName(project.name);
    setAccessibleDescription(help.isEmpty() ? line2(project) : line2(project) + QLatin1Char('\n') + help);
    // An empty help text clears the tooltip instead of leaving a stale one.
    setToolTip(help.isEmpty() ? QString() : Qt::convertFromPlainText(help));
    update();
}

void TacticalPOIRow::setSelected(bool selected) {
    if (m_selected == selected) return;
    m_selected = selected;
    update();
}

void TacticalPOIRow::setHovering(bool hovering) {
    if (m_hovering == hovering) return;
    m_hovering = hovering;
    update();
}

// Compares the id, place, last commit, branch, root label and git failure.
bool TacticalPOIRow::sameRow(const GitProject &a, const GitProject &b) {
    return a.id == b.id && a.placeLabel == b.placeLabel && a.lastCommit == b.lastCommit &&
           a.branch == b.branch && a.rootShortLabel() == b.rootShortLabel() && a.gitFailure == b.gitFailure;
}

// Missing or invalid dates give a dash. A date on today's local date shows HH:mm, the previous day
// shows "昨天 HH:mm", and anything older falls back to the relative format. For example, a commit at
// 23:15 the day before shows "昨天 23:15". Both dates are compared in local time.
QString TacticalPOIRow::hudClock(const std::optional<QDateTime> &date, const QDateTime &now) {
    if (!date || !date->isValid()) return QStringLiteral("—");
    static const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QDateTime local = date->toLocalTime();
    const QDate today = now.toLocalTime().date();
    if (local.date() == today) return chinese.toString(local, QStringLiteral("HH:mm"));
    if (local.date() == today.addDays(-1)) return chinese.toString(local, QStringLiteral("昨天 HH:mm"));
    return GitCommit::formatRelative(*date, now);
}

QString TacticalPOIRow::trailingMeta(const GitProject &project, const QDateTime &now) {
    if (project.lastCommit) return hudClock(project.lastCommit->date, now);
    const QString branch = project.branch.trimmed();
    // A blank branch, or one that is already a dash, gives a single dash.
    return branch.isEmpty() || branch == QStringLiteral("—") ? QStringLiteral("—") : branch;
}

QString TacticalPOIRow::line2(const GitProject &project) {
    if (!project.lastCommit) return project.placeLabel;
    return project.placeLabel + QStringLiteral(" · ") + project.lastCommit->subject;
}

void TacticalPOIRow::paintContent(QPainter &painter, const QRectF &visual) {
    // The meta text is recomputed on every paint, so a clock that rolls over from today to
    // yesterday produces a new key and a redraw.
    const QString meta = trailingMeta(m_project);
    size_t marks = 0;
    for (const AttentionWords::Mark &mark : std::as_const(m_marks))
        marks = qHashMulti(marks, mark.text, mark.colour);
    const quint64 key = qHashMulti(0, m_selected, m_hovering, m_project.name, m_project.rootShortLabel(),
                                   meta, line2(m_project), marks);
    painter.drawPixmap(0, 0,
                       m_drawn.pixmap(this, key, [&](QPainter &layer) { paintRow(layer, visual, meta); }));
}

void TacticalPOIRow::paintRow(QPainter &painter, const QRectF &visual, const QString &meta) {
    QPainterPath clip;
    // The rounded clip keeps the gradient, the border glow and the text inside the row's 4-pixel
    // corners.
    clip.addRoundedRect(visual, 4, 4);
    painter.setClipPath(clip);

    if (m_selected || m_hovering) {
        QLinearGradient fill(visual.topLeft(), visual.topRight());
        fill.setColorAt(0, at(iceCyan, m_selected ? 0.18 : 0.08));
        fill.setColorAt(0.5, at(iceBlue, 0.04));
        fill.setColorAt(1, clear);
        painter.fillRect(visual, fill);
    }
    if (m_selected) {
        QPainterPath border;
        // Inset so that the 1-pixel stroke lies fully inside the clip; the glow follows the
        // stroke's outline.
        border.addRoundedRect(TacticalDrawing::insetForStroke(visual, 1), 3.5, 3.5);
        QPainterPathStroker stroker;
        stroker.setWidth(1);
        TacticalDrawing::paintGlow(painter, stroker.createStroke(border), Glow(at(iceCyan, 0.35), 4));
        painter.strokePath(border, QPen(at(iceCyan, 0.65), 1));
    }

    const qreal left = visual.left() + sidePadding;
    qreal right = visual.right() - sidePadding;
    // The target symbol takes the right edge, and right moves in by 16 + 8 = 24, so the meta text
    // ends before it.
    if (m_selected) {
        const QRectF target(right - targetBox, visual.center().y() - targetBox / 2, targetBox, targetBox);
        TacticalDrawing::paintSymbol(painter, QStringLiteral("viewfinder"), target, 11, QFont::DemiBold,
                                     iceCyan, Glow(at(iceCyan, 0.5), 3));
        right -= targetBox + 8;
    }

    const qreal line1Top = visual.top() + verticalPadding;
    const QRectF line1(left, line1Top, right - left, line1Height);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    qreal x = left;
    const qreal diamondWidth = TacticalDrawing::textWidth(diamondFont(), diamond);
    const bool lit = m_selected || m_hovering;
    TacticalDrawing::paintText(painter, QRectF(x, line1.top(), diamondWidth + 1, line1Height), flags,
                               diamondFont(), lit ? iceCyan : at(iceBlue, 0.75), diamond,
                               m_selected ? std::optional<Glow>(Glow(at(iceCyan, 0.7), 3)) : std::nullopt,
                               false);
    x += diamondWidth + itemSpacing;

    const qreal metaWidth = TacticalDrawing::textWidth(metaFont(), meta);
    const QString root = m_project.rootShortLabel();
    const qreal badgeWidth = TacticalDrawing::textWidth(badgeFont(), root) + 8;
    // What is left undone, one coloured mark each; the words are in the tooltip.
    qreal markWidth = 0;
    for (const AttentionWords::Mark &mark : std::as_const(m_marks))
        markWidth += TacticalDrawing::textWidth(metaFont(), mark.text) + markSpacing;
    // Each mark adds markSpacing after it; the last one is swapped for itemSpacing. For example,
    // marks 20 and 30 wide give 20 + 3 + 30 + 3 + 6 − 3 = 59.
    if (markWidth > 0) markWidth += itemSpacing - markSpacing;
    // The name gets whatever is left between x and the marks, badge and meta; qMax keeps it at 0
    // in a very narrow row, and qMin keeps a short name at its own width.
    const qreal nameRoom = qMax(0.0, right - metaWidth - 4 - badgeWidth - itemSpacing - markWidth - x);
    const qreal nameWidth = qMin(TacticalDrawing::textWidth(nameFont(m_selected), m_project.name), nameRoom);
    TacticalDrawing::paintText(painter, QRectF(x, line1.top(), nameWidth + 1, line1Height), flags,
                               nameFont(m_selected), at(white, 0.94), m_project.name);
    x += nameWidth + itemSpacing;
    for (const AttentionWords::Mark &mark : std::as_const(m_marks)) {
        const qreal width = TacticalDrawing::textWidth(metaFont(), mark.text);
        TacticalDrawing::paintText(painter, QRectF(x, line1.top(), width + 1, line1Height), flags, metaFont(),
                                   QColor(mark.colour), mark.text, std::nullopt, false);
        x += width + markSpacing;
    }
    // Mirrors the spacing added to markWidth, so the badge lands where the name room was measured
    // for it.
    if (!m_marks.isEmpty()) x += itemSpacing - markSpacing;

    const qreal badgeHeight = 8 + 4;
    const QRectF badge(x, line1.center().y() - badgeHeight / 2, badgeWidth, badgeHeight);
    QPainterPath badgePath;
    badgePath.addRoundedRect(TacticalDrawing::insetForStroke(badge, 0.7), 2, 2);
    painter.fillPath(badgePath, at(iceCyan, 0.08));
    painter.strokePath(badgePath, QPen(at(iceCyan, 0.35), 0.7));
    TacticalDrawing::paintText(painter, badge, Qt::AlignCenter, badgeFont(), at(iceCyan, 0.88), root,
                               std::nullopt, false);

    // Right-aligned against right, which already excludes the target symbol when the row is
    // selected.
    TacticalDrawing::paintText(
        painter, QRectF(right - metaWidth - 1, line1.top(), metaWidth + 1, line1Height),
        Qt::AlignRight | Qt::AlignVCenter, metaFont(), slateBlue, meta, std::nullopt, false);

    const QRectF line2Box(left, line1.bottom() + lineSpacing, right - left, line2Height);
    TacticalDrawing::paintText(painter, line2Box, flags, line2Font(), at(white, 0.38), line2(m_project));

    // Only selected rows get brackets, drawn last so they sit over everything else.
    if (m_selected) CornerBracketOverlay{iceCyan, 7, 1, 2}.paint(painter, visual);
}
