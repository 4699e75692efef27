/*
 * Builds and paints the dock's lines about unfinished work: one line per attention kind, each with
 * its own text button at the right. setReasons groups the incoming reasons by kind, in the order
 * of AttentionKinds::allCases. Only when that grouping changes does it grow the button pool,
 * relabel the buttons, rebuild the widget's tooltip and lay out again. relayout pins each visible
 * button to the right edge of its line, and paintEvent draws the mark, name and joined reasons
 * into the room left of that button. Buttons are hidden rather than deleted, so a click handler
 * finds its group by index at click time.
 */
#include "DetailDockAttention.h"

#include "Services/AttentionWords.h"
#include "Views/Pages/Map/Overlay/DetailDockRemoteTag.h"
#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QPainter>
#include <QTextDocument>

using namespace TacticalHUD;

namespace {
// Column layout: the mark takes 14 pixels and the kind's name the next 64, so the reasons start at
// x = 78. buttonGap keeps the reasons 10 pixels clear of the button.
constexpr qreal markWidth = 14;
constexpr qreal nameWidth = 64;
constexpr qreal buttonGap = 10;

// Each font is built once, on first use, and shared by every instance.
const QFont &nameFont() {
    static const QFont font = TacticalDrawing::font(10, QFont::DemiBold);
    return font;
}
const QFont &wordsFont() {
    static const QFont font = TacticalDrawing::font(10, QFont::Medium, true);
    return font;
}
} // namespace

DetailDockAttention::DetailDockAttention(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(QStringLiteral("未完成的工作"));
}

// Used for the widget tooltip; paintEvent draws the same pieces in separate columns instead.
// Example: name "未推送" with lines ["a", "b"] gives "未推送  a；b", plus the suffix when silenced.
QString DetailDockAttention::lineText(const Group &group) {
    const QString words = group.lines.join(QStringLiteral("；"));
    return AttentionWords::of(group.kind).text + QStringLiteral("  ") + words +
           (group.silenced ? QStringLiteral("（不再提醒）") : QString());
}

void DetailDockAttention::setReasons(const QList<AttentionReason> &reasons) {
    QList<Group> groups;
    // Looping over kinds rather than reasons makes the line order that of
    // AttentionKinds::allCases, whatever order the reasons arrive in.
    for (const AttentionKind kind : AttentionKinds::allCases) {
        Group group{kind, {}, false};
        for (const AttentionReason &reason : reasons)
            if (reason.kind == kind) {
                group.lines.append(AttentionWords::line(reason));
                // The group takes the silenced flag of the last reason of its kind that appears in
                // the list.
                group.silenced = reason.silenced;
            }
        // A kind with no reasons gets no line, so an empty list leaves no groups and a sizeHint
        // height of 0.
        if (!group.lines.isEmpty()) groups.append(group);
    }
    // Group has a defaulted ==, so identical input skips the button work, the tooltip rebuild and
    // the relayout.
    if (groups == m_groups) return;
    m_groups = groups;
    // The pool only grows: buttons left over from a longer earlier list stay, are hidden below,
    // and are reused when lines come back.
    while (m_buttons.size() < m_groups.size()) {
        auto *button = new DetailDockRemoteTag(this);
        const qsizetype index = m_buttons.size();
        // The lambda captures the line index, not the group, so it acts on whatever group sits at
        // that line when clicked. The bounds check covers a click after the list has shrunk.
        connect(button, &QAbstractButton::clicked, this, [this, index] {
            if (index >= m_groups.size()) return;
            const Group &group = m_groups.at(index);
            // The widget does not flip the flag itself; the change shows only when a later
            // setReasons brings the new silenced state.
            if (group.silenced)
                Q_EMIT unsilenceRequested(group.kind);
            else
                Q_EMIT silenceRequested(group.kind);
        });
        m_buttons.append(button);
    }
    QStringList all;
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        DetailDockRemoteTag *button = m_buttons.at(i);
        button->setVisible(i < m_groups.size());
        if (i >= m_groups.size()) continue;
        const Group &group = m_groups.at(i);
        const QString name = AttentionWords::of(group.kind).text;
        // Passing true enables the button, because setLabel enables the control according to that
        // flag.
        button->setLabel(group.silenced ? QStringLiteral("恢复提醒") : QStringLiteral("不再提醒"), true);
        button->setToolTip(
            group.silenced ? QStringLiteral("重新提醒这个项目的「%1」").arg(name)
                           : QStringLiteral("这个项目的「%1」不再算作待处理（可在设置页恢复）").arg(name));
        all.append(lineText(group));
    }
    // Every line's full text, one per line. convertFromPlainText turns it into rich text, keeping
    // the line breaks. With no lines, the tooltip is cleared.
    setToolTip(all.isEmpty() ? QString() : Qt::convertFromPlainText(all.join(QLatin1Char('\n'))));
    // The height from sizeHint (lines × lineHeight) may have changed, so the parent layout is
    // told.
    updateGeometry();
    relayout();
    update();
}

void DetailDockAttention::resizeEvent(QResizeEvent *) {
    relayout();
}

void DetailDockAttention::relayout() {
    // Each button is right-aligned and vertically centred in its line: a button of height h on
    // line i gets top i × 18 + (18 − h) / 2.
    for (qsizetype i = 0; i < m_groups.size() && i < m_buttons.size(); ++i) {
        DetailDockRemoteTag *button = m_buttons.at(i);
        const QSize size = button->sizeHint();
        button->setGeometry(width() - size.width(), int(i) * lineHeight + (lineHeight - size.height()) / 2,
                            size.width(), size.height());
    }
}

void DetailDockAttention::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < m_groups.size(); ++i) {
        const Group &group = m_groups.at(i);
        const AttentionWords::Row &words = AttentionWords::of(group.kind);
        // Silenced lines multiply the alpha of all three texts by 0.4.
        const qreal dim = group.silenced ? 0.4 : 1.0;
        const QColor colour = at(QColor(words.colour), 0.95 * dim);
        const qreal top = qreal(i) * lineHeight;
        // The reasons column stops 10 pixels before the button's left edge. A line without a
        // button falls back to the full width.
        const qreal buttonLeft = i < m_buttons.size() ? m_buttons.at(i)->geometry().left() : width();
        TacticalDrawing::paintText(painter, QRectF(0, top, markWidth, lineHeight),
                                   Qt::AlignLeft | Qt::AlignVCenter, wordsFont(), colour, words.mark,
                                   std::nullopt, false);
        TacticalDrawing::paintText(painter, QRectF(markWidth, top, nameWidth, lineHeight),
                                   Qt::AlignLeft | Qt::AlignVCenter, nameFont(), colour, words.text);
        const qreal left = markWidth + nameWidth;
        // The same text as lineText, minus the kind's name, which is drawn in its own column.
        const QString text = group.lines.join(QStringLiteral("；")) +
                             (group.silenced ? QStringLiteral("（不再提醒）") : QString());
        // The width is clamped at 0 so a narrow widget, or a button reaching past x = 88, yields
        // an empty rectangle rather than a negative one.
        TacticalDrawing::paintText(
            painter, QRectF(left, top, std::max<qreal>(buttonLeft - buttonGap - left, 0), lineHeight),
            Qt::AlignLeft | Qt::AlignVCenter, wordsFont(), at(white, 0.82 * dim), text);
    }
}
