#pragma once

#include "Services/GitCommit.h"
#include "Services/GitProject.h"
#include "Services/POIListFilter.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QFrame;

// A plain stand-in for the heads-up overlay until the real one lands: the search field with its
// hint, the filtered project list and a small dock with the selected project's name and commits.
// It takes the real overlay's inputs and raises its callbacks, so the page's wiring stays as is.
// Only its own parts take the pointer; the map beneath stays clickable everywhere else.
class PlainHUDOverlay : public QWidget {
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
    };

    explicit PlainHUDOverlay(QWidget *parent = nullptr);

    const Model &model() const { return m_model; }
    // Redraws only when something differs.
    void setModel(const Model &model);
    Actions actions;

    QLineEdit *searchField() const { return m_search; }
    QListWidget *projectList() const { return m_list; }
    QFrame *dock() const { return m_dock; }
    QLabel *dockTitle() const { return m_dockTitle; }

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    void relayout();
    void fillList();
    void fillDock();
    const GitProject *projectAt(int row) const;

    Model m_model;
    QLineEdit *m_search;
    QLabel *m_hint;
    QPushButton *m_refresh;
    QListWidget *m_list;
    QFrame *m_dock;
    QLabel *m_dockTitle;
    QLabel *m_dockCommits;
    bool m_filling = false;
};
