#pragma once

#include "Views/Pages/Map/Tactical/TacticalControl.h"

class MotionGate;
class QVariantAnimation;
class TacticalLoopAnimation;

// The telemetry bar's round refresh control. While syncing it turns its arrows clockwise once
// every 0.85 s, is drawn at 0.85 opacity and ignores clicks.
class TacticalRefreshButton : public TacticalControl {
    Q_OBJECT
  public:
    explicit TacticalRefreshButton(MotionGate &gate, QWidget *parent = nullptr);

    // `animate` false takes the state without turning (the state present when the bar appears).
    void setLoading(bool loading, bool animate);
    bool isLoading() const { return m_loading; }
    qreal spinDegrees() const { return m_spinDegrees; }
    bool isSpinning() const;

  protected:
    QSize visualSize() const override { return {26, 26}; }
    void paintContent(QPainter &painter, const QRectF &visual) override;

  private:
    void setSpinDegrees(qreal degrees);

    bool m_loading = false;
    qreal m_spinDegrees = 0;
    TacticalLoopAnimation *m_spin;
    QVariantAnimation *m_settle;
};
