#pragma once

#include "Services/GitCommit.h"
#include "Views/Pages/Map/Tactical/TacticalLayerCache.h"

#include <QWidget>
#include <optional>

class MotionGate;
class TacticalLoopAnimation;

// A small card with one commit (hash, relative time, subject), or, without a commit or as a
// skeleton, a placeholder whose three bars shimmer while it is on screen.
class TacticalCommitSubCard : public QWidget {
    Q_OBJECT
  public:
    explicit TacticalCommitSubCard(MotionGate &gate, QWidget *parent = nullptr);

    void setCommit(const std::optional<GitCommit> &commit);
    void setSkeleton(bool skeleton);
    const std::optional<GitCommit> &commit() const { return m_commit; }
    bool isSkeleton() const { return m_skeleton; }
    bool isPlaceholder() const { return m_skeleton || !m_commit; }
    bool isShimmering() const;
    qreal shimmerPhase() const { return m_shimmerPhase; }

    // The header's label: "COMMIT" for a placeholder, else "[hash]".
    QString label() const;
    // Width of a placeholder bar offered `width`: `fraction` of it, never below 24.
    static qreal skeletonBarWidth(qreal width, qreal fraction);
    // The four gradient stops of a placeholder bar at shimmer phase `phase`, as fractions of its width.
    static std::array<qreal, 4> shimmerStops(qreal phase);

    QSize sizeHint() const override { return {200, 68}; }
    QSize minimumSizeHint() const override { return {80, 64}; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    void syncShimmer();
    void paintBand(QPainter &painter, const QRectF &frame) const;
    void paintSkeletonBar(QPainter &painter, const QRectF &offered, qreal fraction) const;

    std::optional<GitCommit> m_commit;
    bool m_skeleton = false;
    qreal m_shimmerPhase = -0.4;
    TacticalLoopAnimation *m_shimmer;
    TacticalLayerCache m_back;
};
