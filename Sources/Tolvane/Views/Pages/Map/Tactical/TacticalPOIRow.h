#pragma once

#include "Services/AttentionSilences.h"
#include "Services/AttentionWords.h"
#include "Services/GitProject.h"
#include "Views/Pages/Map/Tactical/TacticalControl.h"
#include "Views/Pages/Map/Tactical/TacticalLayerCache.h"

#include <QDateTime>
#include <optional>

// One project of the heads-up project list: name, what is left undone in it as compact marks
// (the words in the tooltip), root badge, last activity and place. A plain button; the list tells
// it whether it is selected or under the pointer (or the keyboard).
class TacticalPOIRow : public TacticalControl {
    Q_OBJECT
  public:
    static constexpr int rowHeight = 42;

    explicit TacticalPOIRow(QWidget *parent = nullptr);

    // A project that looks the same in the row (see sameRow, and the same marks) is taken
    // without a repaint. Reasons silenced for the project leave no mark.
    void setProject(const GitProject &project, const AttentionSilences &silences = {});
    void setSelected(bool selected);
    void setHovering(bool hovering);
    const GitProject &project() const { return m_project; }
    const QList<AttentionWords::Mark> &marks() const { return m_marks; }
    bool isSelected() const { return m_selected; }
    bool isHovering() const { return m_hovering; }

    // Whether two projects draw the same row: same id, place, last commit, branch, root and
    // unknown state.
    static bool sameRow(const GitProject &a, const GitProject &b);
    // "HH:mm" today, "昨天 HH:mm" yesterday, else the relative time; "—" without a date.
    static QString hudClock(const std::optional<QDateTime> &date,
                            const QDateTime &now = QDateTime::currentDateTime());
    // The end of the first line: the last commit's time, else the trimmed branch, else "—".
    static QString trailingMeta(const GitProject &project,
                                const QDateTime &now = QDateTime::currentDateTime());
    // The second line: the place, then " · " and the last commit's subject when there is one.
    static QString line2(const GitProject &project);

  protected:
    QSize visualSize() const override { return {268, rowHeight}; }
    void paintContent(QPainter &painter, const QRectF &visual) override;

  private:
    void paintRow(QPainter &painter, const QRectF &visual, const QString &meta);

    GitProject m_project;
    AttentionSilences m_silences;
    QList<AttentionWords::Mark> m_marks;
    QString m_help;
    bool m_selected = false;
    bool m_hovering = false;
    // Rows are redrawn on every step of the auto-scrolling list; what they show is kept drawn.
    TacticalLayerCache m_drawn;
};
