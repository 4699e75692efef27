#pragma once

#include "Views/Pages/Map/Tactical/TacticalLayerCache.h"

#include <QWidget>

class MotionGate;
class TacticalFoldButton;
class TacticalLoopAnimation;

// The title bar of a heads-up list panel: an optional pulsing radar dot, the title, a count badge,
// a hatch strip and a fold button, over a fading hairline.
class TacticalPanelHeader : public QWidget {
    Q_OBJECT
  public:
    static constexpr int headerHeight = 36;

    explicit TacticalPanelHeader(MotionGate &gate, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setCount(int count);
    void setRadarPulse(bool radarPulse);
    QString title() const { return m_title; }
    int count() const { return m_count; }
    bool radarPulse() const { return m_radarPulse; }
    // Whether the radar dot is animating right now (only while shown).
    bool isPulsing() const;
    TacticalFoldButton *foldButton() const { return m_fold; }

    QSize sizeHint() const override { return {280, headerHeight}; }

  Q_SIGNALS:
    void foldRequested();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    QRectF dotArea() const;

    QString m_title;
    int m_count = 0;
    bool m_radarPulse = false;
    qreal m_pulse = 0; // 0 at rest, 1 at the swing's far end
    TacticalFoldButton *m_fold;
    TacticalLoopAnimation *m_pulseLoop;
    TacticalLayerCache m_static;
};
