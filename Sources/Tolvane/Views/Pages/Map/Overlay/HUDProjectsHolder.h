#pragma once

#include "Services/AttentionSilences.h"
#include "Services/GitProject.h"
#include "Services/POIListFilter.h"
#include "Views/Kit/KeyedRows.h"
#include "Views/Pages/Map/Overlay/HUDPanelHolder.h"

#include <optional>

class POIFilterChipBar;
class POIListSkeleton;
class TacticalPOIRow;

// The overlay's project holder: folded, a capsule "项目落点 (n)"; unfolded, a glass panel with
// the header, the filter chips and the auto-scrolling project list (skeleton rows while loading,
// an empty text otherwise). Rows are kept per project id and only repaint when what they show
// changes.
class HUDProjectsHolder : public HUDPanelHolder {
    Q_OBJECT
  public:
    static constexpr int width = 280;
    static constexpr int chrome = 60; // header and filter chips
    static constexpr int rowPitch = 44;
    static constexpr int loadingRows = 6;

    struct State {
        QList<GitProject> projects;
        std::optional<QString> selectedID;
        std::optional<QString> listHoverID;
        bool isLoading = false;
        POIListFilter filter = POIListFilter::all;
        bool searching = false; // the search text is not blank
        bool expanded = true;
        qreal maxListHeight = 0;
        AttentionSilences silences; // reasons that leave no mark on their project's row
    };

    explicit HUDProjectsHolder(MotionGate &gate, QWidget *parent = nullptr);
    void setState(const State &state);

    // Rows the list is sized for: the projects, at least 6 while loading and at least 1.
    static int rowCount(int projects, bool isLoading);
    // min(max(maxListHeight − 60, 80), rows × 44 + 8).
    static qreal listHeight(qreal maxListHeight, int rows);
    static QString capsuleTitle(int projects);
    // Why the list is empty: no match for the search, none for the filter, or no folders at all.
    static QString emptyText(POIListFilter filter, bool searching);

    // The holder's size: the panel's, or the capsule's while folded.
    QSize holderSize() const;
    qreal currentListHeight() const;

    POIFilterChipBar *chips() const { return m_chips; }
    POIListSkeleton *skeleton() const { return m_skeleton; }
    // The rows in list order.
    QList<TacticalPOIRow *> rows() const { return m_rows.order(); }

  Q_SIGNALS:
    void selectRequested(const GitProject &project);
    void hoverChanged(const std::optional<QString> &id);
    void filterChangeRequested(POIListFilter filter);

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    void syncRows();
    TacticalPOIRow *makeRow();
    void relayout();

    State m_state;
    POIFilterChipBar *m_chips;
    POIListSkeleton *m_skeleton;
    KeyedRows<QString, TacticalPOIRow> m_rows;
};
