#pragma once

#include <QWidget>
#include <array>
#include <optional>

class MotionGate;
class TacticalLoopAnimation;

// A placeholder block with a moving shimmer: a rounded rectangle (or, with `circle`, a circle of
// diameter `height`, whatever the width) in skeletonBase, swept left to right by a soft band of
// skeletonHighlight once every 1.35 s while the block is shown and motion is allowed (under reduced
// motion it stays plain). Without a width the block is as wide as its layout offers. Each block
// restarts its sweep at phase −1 when it is shown.
class HalvexSkeletonBlock : public QWidget {
    Q_OBJECT
  public:
    static constexpr qreal bandHalfWidth = 0.35;
    static constexpr qreal phaseStart = -1.0;
    static constexpr qreal phaseEnd = 1.35;
    static constexpr int sweepMilliseconds = 1350;

    HalvexSkeletonBlock(MotionGate &gate, std::optional<qreal> width, qreal height, qreal corner = 3,
                        bool circle = false, QWidget *parent = nullptr);
    qreal phase() const { return m_phase; }
    bool isCircle() const { return m_circle; }
    bool isSweeping() const;
    // The band's three stop locations (transparent, highlight, transparent) as fractions of the
    // width: phase ∓ 0.35 clamped to 0…1 while the phase lies within 0…1; outside it the band
    // keeps its full width so it slides in and out of the block smoothly.
    static std::array<qreal, 3> shimmerStops(qreal phase);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    std::optional<qreal> m_width;
    qreal m_height;
    qreal m_corner;
    bool m_circle;
    qreal m_phase = phaseStart;
    TacticalLoopAnimation *m_sweep;
};
