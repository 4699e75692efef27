/*
 * Builds the catalogs, the three page layers, the rail and its shadow, and wires them together. A
 * rail selection picks a layer through layerFor, and applyLayers hides the others and stacks the
 * active layer, the shadow and the rail. The first show defers appear to the next pass of the
 * event loop; appear shows the cached projects, installs the switcher hot key, runs the rail
 * reveal and arranges when the background catalogs start, after which they follow the motion
 * gate's visibility. The rail's expanded state and the map's selected project are stored through
 * m_settingsWriter.
 */
#include "ContentView.h"

#include "Platform/QtNetworkCost.h"
#include "Services/AppCatalog.h"
#include "Services/AppNotifications.h"
#include "Services/GitFetchSchedule.h"
#include "Services/GitProjectCatalog.h"
#include "Services/LauncherCatalog.h"
#include "Services/LiveGitUpdates.h"
#include "Services/MapLibreBridge.h"
#include "Services/MotionGate.h"
#include "Services/ProgramSettings.h"
#include "Services/ProjectRoots.h"
#include "Services/StartupTrace.h"
#include "Services/SwitcherController.h"
#include "Services/WindowCatalog.h"
#include "Theme/HalvexMetrics.h"
#include "Theme/HalvexTheme.h"
#include "Views/Pages/Launcher/LauncherPane.h"
#include "Views/Pages/Map/MapLibreCanvas.h"
#include "Views/Pages/Map/MissionControlPane.h"
#include "Views/Pages/Settings/GitAttentionCard.h"
#include "Views/Pages/Settings/SettingsPane.h"
#include "Views/Shell/SecondaryPageLayer.h"
#include "Views/Shell/SidebarShadow.h"
#include "Views/Shell/SidebarView.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QTimer>

namespace {
// Read in the constructor, collapsed by default, and written on every real change of the rail's
// expanded state.
const QString sidebarExpandedKey = QStringLiteral("sidebarExpanded");
// The project selected on the map, kept across restarts.
const QString selectedProjectKey = QStringLiteral("selectedProject");
} // namespace

ContentView::ContentView(const ShellContext &context, QWidget *parent)
    : QWidget(parent), m_notifications(context.notifications), m_gate(context.motion),
      m_catalog(new AppCatalog(context.workspace, this)),
      m_windowCatalog(new WindowCatalog(context.windowServer, context.accessibility,
                                        QCoreApplication::applicationPid(), this)),
      m_gitCatalog(new GitProjectCatalog(&context.workspace, this)),
      m_launcherCatalog(new LauncherCatalog(context.workspace, context.processes, this)),
      m_switcher(new SwitcherController(context.hotKeys, context.notifications, this)),
      m_mapLayer(new MissionControlPane(*m_gitCatalog, &context.workspace, context.notifications,
                                        context.motion, this)),
      m_launcherLayer(new LauncherPane(*m_launcherCatalog, context.motion, this)),
      m_secondaryLayer(new SecondaryPageLayer(
          *m_catalog, *m_windowCatalog, *m_switcher, context.notifications, context.motion,
          context.motionPreference, context.icons, *m_gitCatalog, *m_launcherCatalog, context.session, this)),
      m_sidebarShadow(new SidebarShadow(this)), m_sidebar(new SidebarView(this)),
      m_revealFade(new QGraphicsOpacityEffect(m_sidebar)) {
    // The periodic fetch (off unless chosen) and its settings, with the silenced reasons.
    auto *fetchSchedule =
        new GitFetchSchedule(*m_gitCatalog, m_gate, std::make_unique<QtNetworkCost>(), this);
    // The cast gives null when the settings body is not a SettingsPane, and then no attention card
    // is added.
    if (auto *settings = qobject_cast<SettingsPane *>(m_secondaryLayer->body(SidebarItem::settings)))
        settings->addCard(new GitAttentionCard(*m_gitCatalog, *fetchSchedule));
    // Read before the layers get their leading room, so their first layout already leaves 242 or
    // 82 points for the rail; the connect to setSidebarExpanded comes later, so this does not
    // store the value again.
    m_sidebarExpanded = ProgramSettings::open()->value(sidebarExpandedKey, false).toBool();
    m_sidebar->setExpanded(m_sidebarExpanded);
    m_mapLayer->setChromeLeading(chromeLeading());
    m_launcherLayer->setChromeLeading(chromeLeading());
    m_secondaryLayer->setChromeLeading(chromeLeading());

    connect(m_sidebar, &SidebarView::selectionChanged, this, &ContentView::setSidebarSelection);
    connect(m_sidebar, &SidebarView::expandedChanged, this, &ContentView::setSidebarExpanded);
    connect(m_sidebar, &SidebarView::railWidthChanged, this, &ContentView::placeRail);
    connect(m_catalog, &AppCatalog::appsChanged, this,
            [this] { m_sidebar->setRunningCount(m_catalog->runningCount()); });
    connect(m_windowCatalog, &WindowCatalog::windowsChanged, this,
            [this] { m_sidebar->setWindowCount(int(m_windowCatalog->windows().size())); });
    connect(this, &ContentView::windowSearchFocusTokenChanged, m_secondaryLayer,
            &SecondaryPageLayer::setWindowSearchFocusToken);
    // The roots the settings page chose are the dashboard's from now on.
    connect(m_gitCatalog, &GitProjectCatalog::rootsChanged, this,
            [this](const QStringList &roots) { ProjectRoots::store(m_settingsWriter, roots); });
    connect(&m_notifications, &AppNotifications::halvexSummonSwitcher, this, &ContentView::summonSwitcher);
    connect(&m_notifications, &AppNotifications::halvexSwitcherDismissed, this,
            [this] { setSidebarSelection(m_pageBeforeSummon); });
    connect(&m_notifications, &AppNotifications::halvexSwitcherSubmitSearch, this,
            &ContentView::submitSwitcherSearch);

    // Until the reveal the rail is invisible and sits 6 points low.
    m_revealFade->setOpacity(0);
    // Once set, the rail owns the effect; the finished handler below removes it.
    m_sidebar->setGraphicsEffect(m_revealFade);
    m_sidebarShadow->setOpacity(0);
    m_reveal.setStartValue(0.0);
    m_reveal.setEndValue(1.0);
    m_reveal.setDuration(revealMilliseconds);
    m_reveal.setEasingCurve(QEasingCurve::OutCubic);
    // Each frame drives opacity, shadow and lift together: at progress 0.5 the rail is half opaque
    // and sits 3 points below its rest.
    connect(&m_reveal, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_revealProgress = value.toReal();
        // Checked because m_revealFade is nulled once the reveal has finished.
        if (m_revealFade) m_revealFade->setOpacity(m_revealProgress);
        m_sidebarShadow->setOpacity(m_revealProgress);
        placeRail();
    });
    connect(&m_reveal, &QVariantAnimation::finished, this, [this] {
        // A settled rail draws directly, without the cost of an effect.
        m_sidebar->setGraphicsEffect(nullptr);
        // Setting a new graphics effect makes Qt delete the previous one, so the pointer is
        // cleared to keep the handler above from using a deleted effect.
        m_revealFade = nullptr;
    });
    // The selection starts at halvex, so at first only the map layer is visible.
    applyLayers();
}

ContentView::~ContentView() {
    // Going away: the periodic refreshes end and the hot key is given back.
    m_catalog->stop();
    m_windowCatalog->stop();
    m_switcher->uninstallHotKey();
}

QWidget *ContentView::layerWidget(PageLayer layer) const {
    switch (layer) {
    case PageLayer::map:
        return m_mapLayer;
    case PageLayer::launcher:
        return m_launcherLayer;
    case PageLayer::secondary:
        return m_secondaryLayer;
    }
    // Reached only with a value outside the three enumerators.
    return nullptr;
}

ContentView::PageLayer ContentView::layerFor(SidebarItem page) {
    switch (page) {
    case SidebarItem::halvex:
        return PageLayer::map;
    case SidebarItem::launcher:
        return PageLayer::launcher;
    case SidebarItem::running:
    case SidebarItem::windows:
    case SidebarItem::settings:
        break;
    }
    // Running, windows and settings share the secondary layer, which chooses the body itself.
    return PageLayer::secondary;
}

void ContentView::setSidebarSelection(SidebarItem selection) {
    // Re-selecting the shown page emits nothing, so the visibility notice fires only on a real
    // change.
    if (selection == m_selection) return;
    m_selection = selection;
    m_sidebar->setSelection(selection);
    // The secondary layer ignores halvex and launcher and keeps its last body for when it is shown
    // again.
    m_secondaryLayer->setPage(selection);
    applyLayers();
    // The other pages show what these catalogs find.
    if (selection != SidebarItem::halvex) startBackgroundCatalogs();
    // Any page other than windows drops the focus message and ends the summon, including a move
    // between two pages that are neither.
    if (selection != SidebarItem::windows) {
        m_windowCatalog->clearLastFocusMessage();
        m_switcher->endSummon();
    }
    Q_EMIT sidebarSelectionChanged(selection);
    Q_EMIT m_notifications.halvexPageVisibility(selection == SidebarItem::halvex);
}

void ContentView::setSidebarExpanded(bool expanded) {
    // Only a real change is stored, passed to the three layers and emitted; e.g. collapsing emits
    // chromeLeadingChanged(82).
    if (expanded == m_sidebarExpanded) return;
    m_sidebarExpanded = expanded;
    m_sidebar->setExpanded(expanded);
    ProgramSettings::store(m_settingsWriter, {{sidebarExpandedKey, expanded}});
    m_mapLayer->setChromeLeading(chromeLeading());
    m_launcherLayer->setChromeLeading(chromeLeading());
    m_secondaryLayer->setChromeLeading(chromeLeading());
    Q_EMIT sidebarExpandedChanged(expanded);
    Q_EMIT chromeLeadingChanged(chromeLeading());
}

void ContentView::summonSwitcher() {
    // Where a dismissed switcher goes back to, when the dashboard itself had the focus.
    if (m_selection != SidebarItem::windows) m_pageBeforeSummon = m_selection;
    setSidebarSelection(SidebarItem::windows);
    // The token rises on every summon even when the page does not change, so the windows page sees
    // a new value and focuses its search again.
    ++m_windowSearchFocusToken;
    Q_EMIT windowSearchFocusTokenChanged(m_windowSearchFocusToken);
}

void ContentView::submitSwitcherSearch() {
    if (m_selection == SidebarItem::windows) m_switcher->activateSelected();
}

void ContentView::applyLayers() {
    const PageLayer active = activeLayer();
    for (PageLayer layer : {PageLayer::map, PageLayer::launcher, PageLayer::secondary}) {
        QWidget *widget = layerWidget(layer);
        // Hidden layers keep their state, the map its page, but draw nothing and take no input.
        widget->setVisible(layer == active);
    }
    // This raise order leaves the rail on top, its shadow just below, then the active layer.
    layerWidget(active)->raise();
    m_sidebarShadow->raise();
    m_sidebar->raise();
}

void ContentView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Later hide and show cycles do not run appear again.
    if (m_appeared) return;
    m_appeared = true;
    // After the first paint: start-up work must not delay the window.
    QTimer::singleShot(0, this, &ContentView::appear);
}

void ContentView::appear() {
    m_gitCatalog->showCachedList();
    // Runs after showCachedList so the stored id can be matched against the cached projects.
    restoreSelectedProject();
    m_launcherCatalog->start();
    // The switcher gets the window catalog before its hot key is installed and can fire.
    m_switcher->setWindowCatalog(m_windowCatalog);
    m_switcher->installHotKey();
    m_sidebarReveal = true;
    ++m_revealCount;
    // Under reduced motion the rail is simply there (see the overlay's staged reveal).
    m_reveal.setDuration(m_gate.reducesMotion() ? 0 : revealMilliseconds);
    m_reveal.start();
    // When the canvas is not showing the map page there is nothing to wait for, so the background
    // catalogs start now.
    if (!m_mapLayer->canvas()->showsMapPage()) {
        startBackgroundCatalogs();
        return;
    }
    // Ready, the page is drawing the points (it holds the cached list from its creation): that goes first.
    connect(&m_mapLayer->bridge(), &MapLibreBridge::isReadyChanged, this, [this](bool ready) {
        // A ready page gets pointsFirstMs (1500 ms) to draw its points before the catalogs compete
        // with it; a readiness change to false is ignored.
        if (ready) QTimer::singleShot(pointsFirstMs, this, &ContentView::startBackgroundCatalogs);
    });
    // Fallback if the page never reports ready: whichever trigger comes first starts the catalogs
    // and the rest stop at the guard, e.g. ready at 2 s starts them at 3.5 s and this 10000 ms
    // timer then does nothing.
    QTimer::singleShot(backgroundStartLimitMs, this, &ContentView::startBackgroundCatalogs);
}

void ContentView::restoreSelectedProject() {
    const QString stored = ProgramSettings::open()->value(selectedProjectKey).toString();
    const QList<GitProject> &projects = m_gitCatalog->projects();
    // Only an id still in the cached list is applied; the change handler is connected afterwards,
    // so this restore is not written back.
    if (std::any_of(projects.begin(), projects.end(),
                    [&](const GitProject &project) { return project.id == stored; }))
        m_gitCatalog->setSelectedID(stored);
    // From here on the selection is the user's (or goes with its project) and is kept.
    connect(m_gitCatalog, &GitProjectCatalog::selectedIDChanged, this, [this] {
        const std::optional<QString> &id = m_gitCatalog->selectedID();
        // A cleared selection stores a null QVariant in place of the id.
        ProgramSettings::store(m_settingsWriter, {{selectedProjectKey, id ? QVariant(*id) : QVariant()}});
    });
}

void ContentView::startBackgroundCatalogs() {
    // Needs appear to have run; after the first start every call returns here, so the timers and
    // page changes can all call it and only the first starts anything.
    if (m_backgroundStarted || !m_appeared) return;
    m_backgroundStarted = true;
    // Marked as polling so the followWhoCanSee call below acts only if the window is not seen
    // right now.
    m_polling = true;
    StartupTrace::mark("background catalogs start");
    connect(m_gitCatalog, &GitProjectCatalog::reloadFinished, this,
            [] { StartupTrace::mark("project refresh finished"); });
    m_gitCatalog->start();
    // From here on a commit, a checkout or a saved file shows without a click.
    auto *liveGit = new LiveGitUpdates(*m_gitCatalog, m_gate, GitChangeWatcher::defaultBudget(), this);
    liveGit->start();
    m_catalog->start();
    m_windowCatalog->start();
    // From now on every gate change re-checks visibility; the direct call covers a window that is
    // already unseen at start.
    connect(&m_gate, &MotionGate::changed, this, &ContentView::followWhoCanSee);
    followWhoCanSee();
}

void ContentView::followWhoCanSee() {
    const bool seen = m_gate.isSeen();
    // Only a change of visibility acts, so repeated gate signals do not restart or stop the scans
    // twice.
    if (seen == m_polling) return;
    m_polling = seen;
    if (seen) {
        m_catalog->resumePolling();
        m_windowCatalog->start();
    } else {
        m_catalog->stop();
        m_windowCatalog->stop();
    }
}

void ContentView::resizeEvent(QResizeEvent *) {
    for (PageLayer layer : {PageLayer::map, PageLayer::launcher, PageLayer::secondary})
        layerWidget(layer)->setGeometry(rect());
    placeRail();
}

void ContentView::placeRail() {
    // At progress 0 the rail sits titleBandHeight + 10 + 6 from the top; at the end of the reveal
    // the lift is 0 and it rests 10 below the title band.
    const int top = HalvexMetrics::titleBandHeight + railMargin + qRound(revealLift * (1 - m_revealProgress));
    // Leaves 10 points above and below the rail, clamped at zero when the view is shorter than the
    // band plus both margins.
    const int height = this->height() - HalvexMetrics::titleBandHeight - 2 * railMargin;
    // The width stays the rail's own, which it changes itself and reports through
    // railWidthChanged.
    m_sidebar->setGeometry(railMargin, top, m_sidebar->width(), qMax(height, 0));
    // The shadow is placed again on every move, so it tracks the rail through the reveal lift.
    m_sidebarShadow->follow(m_sidebar->geometry());
}

void ContentView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), HalvexToken::canvas());
}
