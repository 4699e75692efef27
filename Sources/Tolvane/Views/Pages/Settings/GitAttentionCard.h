#pragma once

#include <QList>
#include <QWidget>

class GitFetchSchedule;
class GitProjectCatalog;
class PaintedButton;
class QVBoxLayout;
class TextLabel;

// The settings page's card for the project reminders: the periodic fetch ("关闭", "每 15 分钟",
// "每小时") and every reason silenced with "不再提醒", each with "恢复提醒" to undo it. Follows the
// catalog's silenced reasons and the schedule's interval.
class GitAttentionCard : public QWidget {
    Q_OBJECT
  public:
    GitAttentionCard(GitProjectCatalog &catalog, GitFetchSchedule &schedule, QWidget *parent = nullptr);

    // The interval choices, in the schedule's order; the current one is checked.
    const QList<PaintedButton *> &intervalButtons() const { return m_intervalButtons; }
    // One "恢复提醒" per silenced reason, in the list's order.
    const QList<PaintedButton *> &restoreButtons() const { return m_restoreButtons; }
    // The silenced reasons as listed: "至关重要/scratch · 只在本机".
    QStringList silencedTexts() const;

  private:
    void refreshInterval();
    void refreshSilences();

    GitProjectCatalog &m_catalog;
    GitFetchSchedule &m_schedule;
    QWidget *m_intervalRow;
    QList<PaintedButton *> m_intervalButtons;
    QVBoxLayout *m_silenced;
    QList<PaintedButton *> m_restoreButtons;
    QList<TextLabel *> m_silencedLabels;
    TextLabel *m_noneSilenced;
};
