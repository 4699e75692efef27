/*
 * Builds the settings card for project reminders from two sources: a row of checkable interval
 * buttons bound to the fetch schedule, and a list of silenced reasons read from the project
 * catalog, each row with its own restore button. The constructor connects the schedule's
 * intervalChanged and the catalog's silencesChanged to the two refresh methods, then calls both
 * once so the card starts in step with both. Interval buttons are made once and later only
 * re-checked. Silenced rows are deleted and rebuilt on every change, and the button and label
 * lists returned by the accessors are refilled in that same pass.
 */
#include "GitAttentionCard.h"

#include "Services/AttentionWords.h"
#include "Services/GitFetchSchedule.h"
#include "Services/GitProjectCatalog.h"
#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Views/Kit/CardChrome.h"
#include "Views/Kit/PaintedButton.h"
#include "Views/Kit/SmallTintedButton.h"
#include "Views/Kit/TextLabel.h"

#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Sub-heading inside the card: 12-point semibold in the primary text colour.
TextLabel *heading(const QString &text) {
    return new TextLabel(text, HalvexFont::system(12, HalvexFont::Semibold), HalvexToken::textPrimary());
}

// Explanatory text in the tertiary colour, wrapped so that a long sentence doesn't widen the card.
TextLabel *note(const QString &text) {
    auto *label = new TextLabel(text, HalvexFont::system(11), HalvexToken::textTertiary());
    label->setWordWrap(true);
    return label;
}
} // namespace

GitAttentionCard::GitAttentionCard(GitProjectCatalog &catalog, GitFetchSchedule &schedule, QWidget *parent)
    : QWidget(parent), m_catalog(catalog), m_schedule(schedule), m_intervalRow(new QWidget),
      m_silenced(new QVBoxLayout),
      m_noneSilenced(
          note(QStringLiteral("没有设为「不再提醒」的原因。在地图页的项目详情里可以逐类关闭提醒。"))) {
    QVBoxLayout *column = CardChrome::fillWithTitledCard(*this, QStringLiteral("项目提醒"), 8);

    column->addWidget(heading(QStringLiteral("自动获取")));
    column->addWidget(note(QStringLiteral(
        "定时在后台获取各项目的上游远程，「落后」才有意义。窗口无人可见时不获取，按流量计费的网络上跳过；"
        "从不弹出密码提示。")));
    auto *intervals = new QHBoxLayout(m_intervalRow);
    intervals->setContentsMargins(0, 0, 0, 0);
    intervals->setSpacing(6);
    column->addWidget(m_intervalRow);
    // One button per entry of GitFetchSchedule::choices, in that order. Each button keeps its
    // minutes in a dynamic property, which refreshInterval compares against the schedule.
    for (const int minutes : GitFetchSchedule::choices) {
        // The current choice is the checked one, drawn prominent.
        PaintedButton *button =
            makeSmallTintedButton(GitFetchSchedule::choiceText(minutes), false, [this, minutes] {
                m_schedule.setIntervalMinutes(minutes);
                refreshInterval(); // a click on the current choice unchecked it
            });
        button->setCheckable(true);
        button->setProperty("minutes", minutes);
        intervals->addWidget(button);
        m_intervalButtons.append(button);
    }
    intervals->addStretch(1);

    column->addSpacing(4);
    column->addWidget(heading(QStringLiteral("不再提醒")));
    column->addWidget(m_noneSilenced);
    m_silenced->setSpacing(4);
    column->addLayout(m_silenced);

    connect(&schedule, &GitFetchSchedule::intervalChanged, this, &GitAttentionCard::refreshInterval);
    connect(&catalog, &GitProjectCatalog::silencesChanged, this, &GitAttentionCard::refreshSilences);
    refreshInterval();
    refreshSilences();
}

// Checks exactly the button whose minutes equal the schedule's interval and unchecks the rest; an
// interval that isn't among the choices leaves every button unchecked.
void GitAttentionCard::refreshInterval() {
    for (PaintedButton *button : std::as_const(m_intervalButtons))
        button->setChecked(button->property("minutes").toInt() == m_schedule.intervalMinutes());
}

QStringList GitAttentionCard::silencedTexts() const {
    QStringList texts;
    for (const TextLabel *label : m_silencedLabels)
        texts.append(label->text());
    return texts;
}

void GitAttentionCard::refreshSilences() {
    // takeAt(0) returns null once the layout is empty. Deleting a row widget also deletes its
    // label and button, so the two pointer lists are cleared right after.
    while (QLayoutItem *item = m_silenced->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_restoreButtons.clear();
    m_silencedLabels.clear();
    const QList<AttentionSilences::Entry> entries = m_catalog.silences().entries();
    m_noneSilenced->setVisible(entries.isEmpty());
    // The trailing slash makes the shortening stop at a folder boundary: with home /home/u,
    // /home/u/work/scratch shows as work/scratch, while /home/u2/x and /home/u itself stay in
    // full.
    const QString home = QDir::homePath() + QLatin1Char('/');
    for (const auto &[path, kind] : entries) {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        const QString shown = path.startsWith(home) ? path.mid(home.size()) : path;
        auto *label = new TextLabel(shown + QStringLiteral(" · ") + AttentionWords::of(kind).text,
                                    HalvexFont::system(11), HalvexToken::textSecondary());
        label->setToolTip(AttentionWords::of(kind).tooltip);
        layout->addWidget(label, 1);
        PaintedButton *restore = makeSmallTintedButton(
            QStringLiteral("恢复提醒"), false, [this, path, kind] { m_catalog.unsilence(path, kind); });
        restore->setAccessibleName(QStringLiteral("恢复提醒 ") + label->text());
        layout->addWidget(restore);
        m_silenced->addWidget(row);
        m_restoreButtons.append(restore);
        m_silencedLabels.append(label);
    }
}
