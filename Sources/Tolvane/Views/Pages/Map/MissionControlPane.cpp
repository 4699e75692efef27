/*
 * Builds the map page from the web canvas, a title band, the heads-up overlay and the toast, and
 * rebuilds the overlay's model whenever the controller or the catalog signals a change. The
 * overlay's callbacks go to the catalog for search and filter, to the bridge for map layers and
 * zoom, and to the controller for the rest. Showing the page wakes the web page, starts the keys
 * and tells the controller it appeared. Hiding the page, or the motion gate reporting the window
 * unseen, hides the web page and freezes it a second later unless it is woken first.
 */
#include "MissionControlPane.h"

#include "Services/AppNotifications.h"
#include "Services/GitProjectCatalog.h"
#include "Services/MapLibreBridge.h"
#include "Services/MotionGate.h"
#include "Services/StartupTrace.h"
#include "Theme/HalvexMetrics.h"
#include "Views/Kit/ToastBanner.h"
#include "Views/Pages/Map/HalvexHUDOverlay.h"
#include "Views/Pages/Map/MapLibreCanvas.h"
#include "Views/Pages/Map/MissionControlController.h"

#include <QShowEvent>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
// The activity panel lists at most this many commits; activityCount still reports the whole feed.
constexpr int activityLimit = 24;
// Milliseconds between hiding the web page and freezing it.
constexpr int freezeDelay = 1000;
} // namespace

// Members are built in their header order, which this relies on: the scheduler and the bridge
// exist before the controller takes them, and the bridge exists before makeCanvas loads it with
// the cached points.
MissionControlPane::MissionControlPane(GitProjectCatalog &git, Workspace *workspace,
                                       AppNotifications &notifications, MotionGate &gate, QWidget *parent)
    : QWidget(parent), m_git(git), m_bridge(new MapLibreBridge(this)),
      m_controller(new MissionControlController(git, *m_bridge, workspace, m_scheduler, this)),
      m_canvas(makeCanvas()), m_titleBand(new QWidget(this)), m_overlay(new HalvexHUDOverlay(gate, this)),
      m_toast(new ToastBanner(this)) {
    m_canvas->setObjectName(QStringLiteral("halvex-maplibre-host"));
    wireOverlay();
    connect(m_controller, &MissionControlController::changed, this, &MissionControlPane::render);
    connect(m_overlay, &HalvexHUDOverlay::coveredMarginsChanged, m_controller,
            &MissionControlController::setCameraPadding);
    // The dock shows refreshed commits of the selected project even when the filter hides it.
    connect(&m_git, &GitProjectCatalog::projectsChanged, this, &MissionControlPane::render);
    // A single shot, restarted on each hide; wakePage stops it, so a page woken within the second
    // is never frozen.
    m_freeze.setSingleShot(true);
    m_freeze.setInterval(freezeDelay);
    connect(&m_freeze, &QTimer::timeout, this, [this] {
        QWebEnginePage *page = m_canvas->webView()->page();
        // Checked again at firing time, so a page made visible in the meantime stays active.
        if (!page->isVisible()) page->setLifecycleState(QWebEnginePage::LifecycleState::Frozen);
    });
    connect(&notifications, &AppNotifications::halvexPageVisibility, m_controller,
            &MissionControlController::setPageActive);
    // The controller gets the gate's combined seen flag and its reduced-motion setting; the web
    // page itself is put out of sight only when the window is unseen or the screen is away.
    const auto followGate = [this, &gate] {
        m_controller->setWindowSeen(gate.isSeen());
        m_controller->setReducedMotion(gate.reducesMotion());
        setOutOfSight(!gate.windowSeen() || gate.screenAway());
    };
    connect(&gate, &MotionGate::changed, this, followGate);
    // Run once now so the starting state holds before the gate first changes.
    followGate();
    render();
}

MissionControlPane::~MissionControlPane() {
    // Stopped here, before the child controller that owns the monitor is destroyed.
    m_controller->keyMonitor().stop();
}

void MissionControlPane::setChromeLeading(int leading) {
    // An unchanged value skips the redraw.
    if (leading == m_chromeLeading) return;
    m_chromeLeading = leading;
    render();
}

// The lambdas capture raw pointers: the bridge, the controller and the overlay are children of
// this page, and the catalog must outlive it.
void MissionControlPane::wireOverlay() {
    MissionControlController *page = m_controller;
    MapLibreBridge *bridge = m_bridge;
    GitProjectCatalog *git = &m_git;
    HalvexHUDOverlay::Actions &actions = m_overlay->actions;
    // Search text and filter go straight to the catalog, which holds them.
    actions.setSearchText = [git](const QString &text) { git->setSearchText(text); };
    actions.setPoiFilter = [git](POIListFilter filter) { git->setPoiFilter(filter); };
    actions.setProjectsExpanded = [page](bool on) { page->setProjectsExpanded(on); };
    actions.setActivityExpanded = [page](bool on) { page->setActivityExpanded(on); };
    actions.setDarkBasemap = [page](bool on) { page->setDarkBasemap(on); };
    actions.setBuildingsOn = [page](bool on) { page->setBuildingsOn(on); };
    actions.setArcsOn = [page](bool on) { page->setArcsOn(on); };
    actions.setWindOn = [page](bool on) { page->setWindOn(on); };

    actions.onRefresh = [page] { page->refreshCatalog(); };
    actions.onSelect = [page](const GitProject &project) { page->select(project); };
    actions.onHoverList = [page](const std::optional<QString> &id) { page->setListHoverID(id); };
    actions.onReveal = [page](const GitProject &project) { page->reveal(project); };
    actions.onRemote = [page](const GitProject &project) { page->openRemote(project); };
    actions.onOpenCursor = [page](const GitProject &project) { page->openCursor(project); };
    actions.onOpenTerminal = [page](const GitProject &project) { page->openTerminal(project); };
    actions.onCopyRemote = [page](const GitProject &project) { page->copyRemote(project); };
    actions.onClearSelection = [page] { page->clearSelection(); };
    actions.onMapDark = [bridge](bool on) { bridge->setDark(on); };
    actions.onMapBuildings = [bridge](bool on) { bridge->setBuildings(on); };
    actions.onMapArcs = [bridge](bool on) { bridge->setArcs(on); };
    actions.onMapWind = [bridge](bool on) { bridge->setWind(on); };
    // Zoom goes to the bridge alone; no page state records it.
    actions.onZoom = [bridge](double step) { bridge->zoomBy(step); };
    actions.onReset = [page] { page->resetView(); };
    actions.onSearchValidate = [page](const QString &text) { page->applySearchHint(text); };
    actions.onFetch = [page] { page->fetchUpstreams(); };
    actions.onSilence = [page](const GitProject &project, AttentionKind kind) {
        page->silence(project, kind);
    };
    actions.onUnsilence = [page](const GitProject &project, AttentionKind kind) {
        page->unsilence(project, kind);
    };
}

// Builds a whole model on every call from the catalog and the controller and hands it to the
// overlay.
void MissionControlPane::render() {
    const MissionControlController &page = *m_controller;
    const QList<GitCommit> &feed = m_git.activityFeed();
    HalvexHUDOverlay::Model model;
    model.chromeLeading = m_chromeLeading;
    // For example, an 800-pixel-high page gives the lists 0.382 × 800 ≈ 305.6 pixels.
    model.maxListHeight = 0.382 * height();
    model.projects = m_git.filteredProjects();
    // A feed of 24 or fewer commits passes whole; one of 30 is cut to its first 24.
    model.activity = feed.size() < activityLimit + 1 ? feed : feed.mid(0, activityLimit);
    model.selectedID = m_git.selectedID();
    // The dock's project is given only once the controller shows the dock, so a fresh selection
    // reaches the dock after the controller's delay.
    model.selectedProject = page.detailDockVisible() ? m_git.selectedProject() : std::nullopt;
    // The spinner shows only when the loading project is the selected one; a load for another
    // project shows nothing.
    model.detailGitLoading = m_git.detailGitLoadingID() && m_git.detailGitLoadingID() == m_git.selectedID();
    model.listHoverID = page.listHoverID();
    model.isLoading = m_git.isLoading();
    model.projectCount = int(m_git.projects().size());
    model.activityCount = int(feed.size());
    model.pendingCount = m_git.pendingCount();
    model.silences = m_git.silences();
    model.isFetching = m_git.isFetching();
    model.searchHint = page.searchHint();
    model.searchFocusToken = page.searchFocusToken();
    model.searchResignToken = page.searchResignToken();
    model.revealTop = page.revealTop();
    model.revealLists = page.revealLists();
    model.revealToolbar = page.revealToolbar();
    model.searchText = m_git.searchText();
    model.poiFilter = m_git.poiFilter();
    model.projectsExpanded = page.projectsExpanded();
    model.activityExpanded = page.activityExpanded();
    model.darkBasemap = page.darkBasemap();
    model.buildingsOn = page.buildingsOn();
    model.arcsOn = page.arcsOn();
    model.windOn = page.windOn();
    // Marked on every render with a non-empty list.
    if (!model.projects.isEmpty()) StartupTrace::mark("project list in the overlay");
    m_overlay->setModel(model);
    // Over the dock the toast would hide its commits: it stands just above the dock instead.
    m_toast->setLift(page.detailDockVisible()
                         ? std::max(m_overlay->coveredMargins().bottom() - ToastBanner::bottomGap, 0)
                         : 0);
    m_toast->setText(page.copyToast());
}

void MissionControlPane::setOutOfSight(bool outOfSight) {
    // A repeated value does nothing, so the gate's other changes never restart the freeze timer.
    if (outOfSight == m_outOfSight) return;
    m_outOfSight = outOfSight;
    if (!isVisible()) return; // a hidden page is frozen already, and wakes when shown
    if (outOfSight) {
        // Minimising hides no widget, so the page is told itself; a visible page cannot freeze.
        m_canvas->webView()->page()->setVisible(false);
        // The page is frozen a second later, once the hidden state has reached it.
        m_freeze.start();
    } else {
        wakePage();
    }
}

void MissionControlPane::wakePage() {
    // Stopped first so a pending freeze cannot fire on a page just woken.
    m_freeze.stop();
    QWebEnginePage *page = m_canvas->webView()->page();
    if (page->lifecycleState() != QWebEnginePage::LifecycleState::Active)
        page->setLifecycleState(QWebEnginePage::LifecycleState::Active);
    page->setVisible(true);
}

// The cached list is read now (a small file) rather than when the window first shows, so the page
// takes it along as it loads and draws the points with its first frame.
MapLibreCanvas *MissionControlPane::makeCanvas() {
    // Loaded before the filtered list is read, so the initial points are the cached ones.
    m_git.showCachedList();
    m_bridge->setInitialPOIs(m_git.filteredProjects(), m_git.silences());
    // The canvas gets a bridge that already holds the points and silences.
    return new MapLibreCanvas(m_bridge, this);
}

void MissionControlPane::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Wakes the page even if it was frozen while hidden.
    wakePage();
    // The page's keys count only while it is displayed; the windows page has its own.
    m_controller->keyMonitor().start();
    // Called after the keys start, so the controller's appearance work runs with the keys already
    // live.
    m_controller->appear();
}

void MissionControlPane::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    // Stopped so the windows page's keys never reach this page's handlers.
    m_controller->keyMonitor().stop();
    // A hidden page still runs the web engine's timers; frozen it costs nothing until shown again.
    m_freeze.start();
}

void MissionControlPane::resizeEvent(QResizeEvent *) {
    // The canvas and the overlay fill the page and the title band spans its top; the render
    // follows because the list height depends on the page's height.
    m_canvas->setGeometry(rect());
    m_titleBand->setGeometry(0, 0, width(), HalvexMetrics::titleBandHeight);
    m_overlay->setGeometry(rect());
    render();
}
