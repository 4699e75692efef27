#pragma once

#include "Services/TimerDelayScheduler.h"

#include <QTimer>
#include <QWidget>

class AppNotifications;
class GitProjectCatalog;
class MapLibreBridge;
class MapLibreCanvas;
class MissionControlController;
class MotionGate;
class HalvexHUDOverlay;
class ToastBanner;
class Workspace;

// The map page: the map canvas under the heads-up overlay and the toast. Its logic lives in the
// controller; the page draws the controller's state, hands the overlay's callbacks to it, and
// starts the page's keys while it is displayed. Created once by the main view and kept alive,
// hidden, while other pages show, so the web page stays loaded.
class MissionControlPane : public QWidget {
    Q_OBJECT
  public:
    // `workspace` (may be null) reveals folders; the page follows the shell's page changes from
    // `notifications` and the motion gate. All must outlive the page.
    MissionControlPane(GitProjectCatalog &git, Workspace *workspace, AppNotifications &notifications,
                       MotionGate &gate, QWidget *parent = nullptr);
    ~MissionControlPane() override;

    // The room the rail covers at the left edge (242 expanded, 82 collapsed).
    int chromeLeading() const { return m_chromeLeading; }
    void setChromeLeading(int leading);

    MissionControlController &controller() const { return *m_controller; }
    MapLibreBridge &bridge() const { return *m_bridge; }
    MapLibreCanvas *canvas() const { return m_canvas; }
    HalvexHUDOverlay *overlay() const { return m_overlay; }
    ToastBanner *toast() const { return m_toast; }

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    MapLibreCanvas *makeCanvas();
    void wireOverlay();
    void render();
    // Nobody can see the window (minimised, fully covered, on another desktop, behind the lock
    // screen): the web page is hidden, then frozen, so its renderer stops too; woken when seen.
    void setOutOfSight(bool outOfSight);
    void wakePage();

    GitProjectCatalog &m_git;
    int m_chromeLeading = 82;
    TimerDelayScheduler m_scheduler;
    // Freezes the hidden web page a moment after it was hidden (after the suspension reached it).
    QTimer m_freeze;
    bool m_outOfSight = false;
    MapLibreBridge *m_bridge;
    MissionControlController *m_controller;
    MapLibreCanvas *m_canvas;
    // Over the map's top edge, as a title bar: its presses go up to the window, which moves.
    QWidget *m_titleBand;
    HalvexHUDOverlay *m_overlay;
    ToastBanner *m_toast;
};
