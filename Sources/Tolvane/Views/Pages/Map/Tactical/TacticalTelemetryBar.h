#pragma once

#include "Views/Pages/Map/Tactical/TacticalGlassPanel.h"

#include <array>

class MotionGate;
class QVariantAnimation;
class TacticalRefreshButton;

// The status bar of the map page: projects, feed commits and pending projects, and a refresh
// control. The pending count turns amber from 1 on; changed numbers roll to their new digits.
class TacticalTelemetryBar : public TacticalGlassPanel {
    Q_OBJECT
  public:
    explicit TacticalTelemetryBar(MotionGate &gate, QWidget *parent = nullptr);

    void setProjectCount(int count);
    void setActivityCount(int count);
    void setPendingCount(int count);
    void setLoading(bool loading);
    int projectCount() const { return m_cells[0].value; }
    int activityCount() const { return m_cells[1].value; }
    int pendingCount() const { return m_cells[2].value; }
    bool isLoading() const { return m_loading; }
    TacticalRefreshButton *refreshButton() const { return m_refresh; }

    // Whether the pending cell shows its warning colour.
    bool pendingWarns() const { return pendingCount() >= 1; }

  Q_SIGNALS:
    void refreshRequested();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    struct Cell {
        int value = 0;
        QString previousText;
        qreal roll = 1; // 0 at the change, 1 once the new digits have settled
        bool rising = true;
        QVariantAnimation *animation = nullptr;
    };

    void setCount(int index, int count);
    void paintCell(QPainter &painter, int index, qreal left) const;
    qreal cellWidth(int index) const;
    void syncAccessibleName();

    std::array<Cell, 3> m_cells;
    bool m_loading = false;
    bool m_appeared = false;
    TacticalRefreshButton *m_refresh;
};
