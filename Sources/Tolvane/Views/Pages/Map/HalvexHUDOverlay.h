#pragma once

#include "Services/AttentionSilences.h"
#include "Services/GitCommit.h"
#include "Services/GitProject.h"
#include "Services/POIListFilter.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class DetailDockCard;
class HUDActivityHolder;
class HUDProjectsHolder;
class MotionGate;
class QVariantAnimation;
class TacticalMapLegend;
class TacticalMapToolbar;
class TacticalSearchClockBar;
class TacticalTelemetryBar;

// The heads-up layer over the map: a top band with the status bar and the project list on the
// left and the search bar and the commit feed on the right, and a bottom band with the map
// toolbar and, while a project is selected, the detail dock. It keeps no state of its own: the
// page hands it a Model and it reports through Actions. Only its panels take the pointer; the
// map beneath gets every click and drag between them. A new model repaints only the parts whose
// shown values differ.
class HalvexHUDOverlay : public QWidget {
    Q_OBJECT
  public:
    // Everything the page hands the overlay; the bound values are their current values.
    struct Model {
        int chromeLeading = 0;
        qreal maxListHeight = 0;
        QList<GitProject> projects;
        QList<GitCommit> activity;
        std::optional<QString> selectedID;
        std::optional<GitProject> selectedProject;
        bool detailGitLoading = false;
        std::optional<QString> listHoverID;
        bool isLoading = false;
        int projectCount = 0;
        int activityCount = 0;
        int pendingCount = 0;
        // Reasons the user silenced per project: no row mark, dimmed in the dock.
        AttentionSilences silences;
        bool isFetching = false;
        std::optional<QString> searchHint;
        int searchFocusToken = 0;
        int searchResignToken = 0;
        bool revealTop = false;
        bool revealLists = false;
        bool revealToolbar = false;
        QString searchText;
        POIListFilter poiFilter = POIListFilter::all;
        bool projectsExpanded = true;
        bool activityExpanded = true;
        bool darkBasemap = true;
        bool buildingsOn = true;
        bool arcsOn = true;
        bool windOn = true;
        bool operator==(const Model &) const = default;
    };

    // The write sides of the two-way bindings, then the overlay's sixteen callbacks.
    struct Actions {
        std::function<void(const QString &)> setSearchText;
        std::function<void(POIListFilter)> setPoiFilter;
        std::function<void(bool)> setProjectsExpanded;
        std::function<void(bool)> setActivityExpanded;
        std::function<void(bool)> setDarkBasemap;
        std::function<void(bool)> setBuildingsOn;
        std::function<void(bool)> setArcsOn;
        std::function<void(bool)> setWindOn;

        std::function<void()> onRefresh;
        std::function<void(const GitProject &)> onSelect;
        std::function<void(const std::optional<QString> &)> onHoverList;
        std::function<void(const GitProject &)> onReveal;
        std::function<void(const GitProject &)> onRemote;
        std::function<void(const GitProject &)> onOpenCursor;
        std::function<void(const GitProject &)> onOpenTerminal;
        std::function<void(const GitProject &)> onCopyRemote;
        std::function<void()> onClearSelection;
        std::function<void(bool)> onMapDark;
        std::function<void(bool)> onMapBuildings;
        std::function<void(bool)> onMapArcs;
        std::function<void(bool)> onMapWind;
        std::function<void(double)> onZoom;
        std::function<void()> onReset;
        std::function<void(const QString &)> onSearchValidate;
        // The toolbar's "获取", and the dock's "不再提醒" / "恢复提醒" for a kind of reason.
        std::function<void()> onFetch;
        std::function<void(const GitProject &, AttentionKind)> onSilence;
        std::function<void(const GitProject &, AttentionKind)> onUnsilence;
    };

    static constexpr int leftColumnWidth = 280;
    static constexpr int rightColumnWidth = 340;
    static constexpr int revealRise = 6;
    static constexpr int revealMilliseconds = 240;

    // `gate` must outlive the overlay.
    explicit HalvexHUDOverlay(MotionGate &gate, QWidget *parent = nullptr);

    const Model &model() const { return m_model; }
    void setModel(const Model &model);
    Actions actions;

    TacticalTelemetryBar *telemetryBar() const { return m_telemetry; }
    TacticalSearchClockBar *searchBar() const { return m_search; }
    HUDProjectsHolder *projectsHolder() const { return m_projects; }
    HUDActivityHolder *activityHolder() const { return m_activity; }
    TacticalMapToolbar *toolbar() const { return m_toolbar; }
    TacticalMapLegend *legend() const { return m_legend; }
    DetailDockCard *dock() const { return m_dock; }
    // Whether the dock is on screen (also while it slides out).
    bool isDockShown() const;
    // The bottom band's right padding: 20 with a selection, else 14.
    int bottomTrailingPadding() const { return m_model.selectedID ? 20 : 14; }
    // Where the overlay takes the pointer; everywhere else it reaches the map.
    QRegion interactiveRegion() const;
    // How far in from each edge the panels reach once a selection's dock is up: the bars above,
    // the two lists beside, the dock below. The map centres a selection in what is left.
    QMargins coveredMargins() const;
    // A one-line account of what the overlay shows, in screen coordinates (for diagnostics).
    QString describe() const;

  Q_SIGNALS:
    void coveredMarginsChanged(const QMargins &covered);

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    enum Stage { Top, Lists, Toolbar, StageCount };

    void wire();
    void setStage(Stage stage, bool shown);
    void setDockShown(bool shown);
    void applyDockProgress(qreal progress);
    void relayout();
    QList<QWidget *> stageWidgets(Stage stage) const;
    void traceIfWanted();

    MotionGate &m_gate;
    Model m_model;
    bool m_applied = false;
    TacticalTelemetryBar *m_telemetry;
    TacticalSearchClockBar *m_search;
    HUDProjectsHolder *m_projects;
    HUDActivityHolder *m_activity;
    TacticalMapToolbar *m_toolbar;
    TacticalMapLegend *m_legend;
    DetailDockCard *m_dock;
    std::array<qreal, StageCount> m_reveal{};
    std::array<QVariantAnimation *, StageCount> m_revealAnimations{};
    qreal m_dockProgress = 0;
    QMargins m_covered;
    QVariantAnimation *m_dockAnimation;
    QString m_lastTrace;
};
