#pragma once

#include "Views/Pages/Map/Tactical/TacticalLayerCache.h"

#include <QWidget>
#include <array>

class TacticalToolbarButton;
class TacticalToggleChip;
class TacticalZoomButton;

// The map's toolbar: zoom out and in, four map-layer switches and a view reset. A switch flips
// its own flag and then reports the new value.
class TacticalMapToolbar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int barHeight = 42;

    explicit TacticalMapToolbar(QWidget *parent = nullptr);

    void setDarkBasemap(bool on);
    void setBuildingsOn(bool on);
    void setArcsOn(bool on);
    void setWindOn(bool on);
    bool darkBasemap() const;
    bool buildingsOn() const;
    bool arcsOn() const;
    bool windOn() const;

    TacticalZoomButton *zoomOutButton() const { return m_zoomOut; }
    TacticalZoomButton *zoomInButton() const { return m_zoomIn; }
    TacticalToggleChip *darkChip() const { return m_chips[0]; }
    TacticalToggleChip *buildingsChip() const { return m_chips[1]; }
    TacticalToggleChip *arcsChip() const { return m_chips[2]; }
    TacticalToggleChip *windChip() const { return m_chips[3]; }
    TacticalToolbarButton *resetButton() const { return m_reset; }
    // "获取": fetches every project's upstreams; "获取中…" and disabled while a fetch runs.
    TacticalToolbarButton *fetchButton() const { return m_fetch; }
    void setFetching(bool fetching);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  Q_SIGNALS:
    void zoomRequested(double step);
    void darkBasemapToggled(bool on);
    void buildingsToggled(bool on);
    void arcsToggled(bool on);
    void windToggled(bool on);
    void resetRequested();
    void fetchRequested();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void relayout();
    // Places the controls and returns the x of the two slanted hairlines.
    std::array<qreal, 2> layoutControls(bool apply);

    TacticalZoomButton *m_zoomOut;
    TacticalZoomButton *m_zoomIn;
    std::array<TacticalToggleChip *, 4> m_chips;
    TacticalToolbarButton *m_fetch;
    TacticalToolbarButton *m_reset;
    TacticalLayerCache m_back;
};
