#pragma once

#include "Services/SupportFileWriter.h"
#include "Views/Shell/ShellContext.h"
#include "Views/Shell/SidebarItem.h"

#include <QVariantAnimation>
#include <QWidget>

class AppCatalog;
class GitProjectCatalog;
class LauncherCatalog;
class LauncherPane;
class MissionControlPane;
class QGraphicsOpacityEffect;
class SecondaryPageLayer;
class SidebarShadow;
class SidebarView;
class SwitcherController;
class WindowCatalog;

// The main view: owns the catalogs (started once, in order, after its first appearance), shows one of three
// page layers under the floating rail and routes the window switcher's requests. The cached project list
// shows at once; the work that would compete with the map page's start for the processor (the project
// refresh, the application walk, the window scans) waits until the page is ready and has had pointsFirstMs
// to draw the points, another page is asked for, or backgroundStartLimitMs have passed. While nobody can
// see the window (the motion gate) the window scans and the running-application poll rest; they run
// once at once when it is seen again. Inactive layers stay
// alive (so the map keeps its page) but are hidden: not drawn, not hit-testable, not read out. The rail sits
// 10 points in from the leading and bottom edges and 10 below the title band that holds the window controls,
// and fades in once after the first appearance.
class ContentView : public QWidget {
    Q_OBJECT
  public:
    enum class PageLayer { map, launcher, secondary };

    static constexpr int railMargin = 10;
    static constexpr int revealMilliseconds = 240;
    static constexpr qreal revealLift = 6;
    static constexpr int backgroundStartLimitMs = 10000;
    static constexpr int pointsFirstMs = 1500;

    explicit ContentView(const ShellContext &context, QWidget *parent = nullptr);
    ~ContentView() override;

    SidebarItem sidebarSelection() const { return m_selection; }
    // Every change posts halvexPageVisibility, active only for the map; leaving the windows page
    // clears the window catalog's focus message first.
    void setSidebarSelection(SidebarItem selection);
    // Persisted under "sidebarExpanded" in the user settings.
    bool sidebarExpanded() const { return m_sidebarExpanded; }
    void setSidebarExpanded(bool expanded);
    // The horizontal room the pages leave for the rail: 242 expanded, 82 collapsed.
    int chromeLeading() const { return chromeLeadingFor(m_sidebarExpanded); }
    static int chromeLeadingFor(bool expanded) { return expanded ? 242 : 82; }
    int windowSearchFocusToken() const { return m_windowSearchFocusToken; }
    bool sidebarRevealed() const { return m_sidebarReveal; }
    // How often the reveal has run (once per main view).
    int revealCount() const { return m_revealCount; }

    static PageLayer layerFor(SidebarItem page);
    PageLayer activeLayer() const { return layerFor(m_selection); }
    QWidget *layerWidget(PageLayer layer) const;
    SidebarView *sidebar() const { return m_sidebar; }
    AppCatalog &catalog() const { return *m_catalog; }
    GitProjectCatalog &gitCatalog() const { return *m_gitCatalog; }
    LauncherCatalog &launcherCatalog() const { return *m_launcherCatalog; }
    WindowCatalog &windowCatalog() const { return *m_windowCatalog; }
    SwitcherController &switcher() const { return *m_switcher; }

  public Q_SLOTS:
    // halvexSummonSwitcher: show the windows page and ask it to focus its search field.
    void summonSwitcher();
    // halvexSwitcherSubmitSearch: commit the switcher's selection, only on the windows page.
    void submitSwitcherSearch();

  Q_SIGNALS:
    void sidebarSelectionChanged(SidebarItem selection);
    void sidebarExpandedChanged(bool expanded);
    void chromeLeadingChanged(int leading);
    void windowSearchFocusTokenChanged(int token);

  protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    void appear();
    void restoreSelectedProject();
    void startBackgroundCatalogs();
    void followWhoCanSee();
    void applyLayers();
    void placeRail();

    SidebarItem m_selection = SidebarItem::halvex;
    SidebarItem m_pageBeforeSummon = SidebarItem::halvex;
    bool m_sidebarExpanded = false;
    int m_windowSearchFocusToken = 0;
    bool m_sidebarReveal = false;
    bool m_appeared = false;
    bool m_backgroundStarted = false;
    bool m_polling = false;
    int m_revealCount = 0;
    qreal m_revealProgress = 0;

    AppNotifications &m_notifications;
    MotionGate &m_gate;
    AppCatalog *m_catalog;
    WindowCatalog *m_windowCatalog;
    GitProjectCatalog *m_gitCatalog;
    LauncherCatalog *m_launcherCatalog;
    SwitcherController *m_switcher;
    MissionControlPane *m_mapLayer;
    LauncherPane *m_launcherLayer;
    SecondaryPageLayer *m_secondaryLayer;
    SidebarShadow *m_sidebarShadow;
    SidebarView *m_sidebar;
    QGraphicsOpacityEffect *m_revealFade;
    QVariantAnimation m_reveal;
    SupportFileWriter m_settingsWriter{this};
};
