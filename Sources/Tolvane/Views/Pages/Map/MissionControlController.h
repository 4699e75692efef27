#pragma once

#include "Services/AttentionKind.h"
#include "Services/DelayScheduler.h"
#include "Services/GitProject.h"
#include "Services/SupportFileWriter.h"
#include "Views/Pages/Map/MissionControlKeyMonitor.h"

#include <QList>
#include <QMargins>
#include <QObject>
#include <optional>

class GitProjectCatalog;
class MapLibreBridge;
class Workspace;

// The map page's logic without its drawing: when the point list goes to the map, what a selection
// does (camera flight, pulse, the dock after a short delay), the keyboard highlight, the search
// hint, the toasts and the project actions. It keeps only page-local state; selection, search and
// filter live in the catalog. Every delay goes through the scheduler.
class MissionControlController : public QObject {
    Q_OBJECT
  public:
    static constexpr int poiPushDelay = 120;
    static constexpr int detailDockDelay = 140;
    static constexpr int toastDuration = 1600;
    // A problem in a file the user edits needs time to be read.
    static constexpr int fileProblemToastDuration = 6000;
    static constexpr int revealTopDelay = 60;
    static constexpr int revealListsDelay = 120;
    static constexpr int revealToolbarDelay = 160;
    // The two panels' folds, kept across restarts.
    static constexpr auto projectsExpandedKey = "projectsPanelExpanded";
    static constexpr auto activityExpandedKey = "activityPanelExpanded";

    // `workspace` reveals folders in the file manager (may be null: nothing is revealed).
    MissionControlController(GitProjectCatalog &git, MapLibreBridge &bridge, Workspace *workspace,
                             DelayScheduler &scheduler, QObject *parent = nullptr);

    GitProjectCatalog &git() const { return m_git; }
    MapLibreBridge &bridge() const { return m_bridge; }
    // Wired to the page's key callbacks; the page starts it while it is displayed.
    MissionControlKeyMonitor &keyMonitor() { return m_keyMonitor; }

    // Page state.
    bool projectsExpanded() const { return m_projectsExpanded; }
    bool activityExpanded() const { return m_activityExpanded; }
    bool darkBasemap() const { return m_darkBasemap; }
    bool buildingsOn() const { return m_buildingsOn; }
    bool arcsOn() const { return m_arcsOn; }
    bool windOn() const { return m_windOn; }
    const std::optional<QString> &listHoverID() const { return m_listHoverID; }
    bool hasPendingPOIPush() const { return m_poiPushTask.isPending(); }
    const std::optional<QString> &copyToast() const { return m_copyToast; }
    const std::optional<QString> &searchHint() const { return m_searchHint; }
    int searchFocusToken() const { return m_searchFocusToken; }
    int searchResignToken() const { return m_searchResignToken; }
    bool detailDockVisible() const { return m_detailDockVisible; }
    bool hasPendingDetailDelay() const { return m_detailDelayTask.isPending(); }
    bool revealTop() const { return m_revealTop; }
    bool revealLists() const { return m_revealLists; }
    bool revealToolbar() const { return m_revealToolbar; }
    bool didColdStart() const { return m_didColdStart; }

    // The write sides of the overlay's bindings; the map hears of layer flags through the overlay's
    // onMap… callbacks, not from here.
    void setProjectsExpanded(bool expanded);
    void setActivityExpanded(bool expanded);
    void setDarkBasemap(bool on);
    void setBuildingsOn(bool on);
    void setArcsOn(bool on);
    void setWindOn(bool on);
    void setListHoverID(const std::optional<QString> &id);

    // The overlay's callbacks.
    void refreshCatalog();
    // "获取": every project's upstreams; the outcome as a toast.
    void fetchUpstreams();
    // The dock's "不再提醒" / "恢复提醒" for one kind of reason of a project.
    void silence(const GitProject &project, AttentionKind kind);
    void unsilence(const GitProject &project, AttentionKind kind);
    void select(const GitProject &project);
    void reveal(const GitProject &project);
    void openRemote(const GitProject &project);
    void openCursor(const GitProject &project);
    void openTerminal(const GitProject &project);
    void copyRemote(const GitProject &project);
    void clearSelection();
    void resetView();
    void applySearchHint(const QString &text);

    // The map's messages.
    void selectFromMap(const QString &id);

    // The page was shown: the bridge is wired, a ready map gets the list, the reveal runs once.
    void appear();
    // halvexPageVisibility: a hidden map stops its animation loops.
    void setPageActive(bool active);
    // Whether anyone can see the window (the motion gate): nobody can, and the map stops likewise.
    void setWindowSeen(bool seen);
    // Reduced motion: the map's flights become jumps and its pulse a still ring.
    void setReducedMotion(bool reduced);
    // The map's edges under the overlay's panels: selections are centred in the part left free.
    void setCameraPadding(const QMargins &covered);

    // The page's keys.
    void commandK();
    void moveKeyboardHighlight(int delta);
    void activateKeyboardHighlight();
    void escape();
    void ensureKeyboardHighlight();

    void showToast(const QString &text, int durationMs = toastDuration);
    // A file of the user's with entries skipped: the first named, the count of the others.
    void showFileProblems(const QStringList &problems);

  Q_SIGNALS:
    // Some page state changed.
    void changed();

  private:
    void wireBridge();
    void sendStateToMap();
    void sendSuspension();
    void sendPOIsNow(const QList<GitProject> &list);
    void filteredProjectsMaybeChanged();
    void selectionChanged();
    void pushPOIsDebounced(const QList<GitProject> &list);
    void runColdStartEntranceIfNeeded();
    void setFlag(bool &flag, bool value);
    void openWith(const GitProject &project, const QString &appName, const QString &opened,
                  const QString &notFound);

    GitProjectCatalog &m_git;
    MapLibreBridge &m_bridge;
    Workspace *m_workspace;
    DelayScheduler &m_scheduler;
    MissionControlKeyMonitor m_keyMonitor;
    QList<GitProject> m_filteredProjects; // the last list seen, so only changes count
    bool m_bridgeWired = false;
    bool m_pageActive = true;
    bool m_windowSeen = true;
    bool m_reducedMotion = false;
    QMargins m_cameraPadding;
    std::optional<bool> m_sentSuspended;

    bool m_projectsExpanded = true;
    bool m_activityExpanded = true;
    bool m_darkBasemap = true;
    bool m_buildingsOn = true;
    bool m_arcsOn = true;
    bool m_windOn = true;
    std::optional<QString> m_listHoverID;
    DelayScheduler::Handle m_poiPushTask;
    std::optional<QString> m_copyToast;
    // Counts toasts, so an older toast's timer never clears a newer one, even with the same text.
    quint64 m_toastSerial = 0;
    std::optional<QString> m_searchHint;
    int m_searchFocusToken = 0;
    int m_searchResignToken = 0;
    bool m_detailDockVisible = false;
    DelayScheduler::Handle m_detailDelayTask;
    bool m_revealTop = false;
    bool m_revealLists = false;
    bool m_revealToolbar = false;
    bool m_didColdStart = false;
    SupportFileWriter m_settingsWriter{this};
};
