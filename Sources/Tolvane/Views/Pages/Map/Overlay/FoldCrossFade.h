#pragma once

#include <QObject>
#include <QSize>
#include <QVariantAnimation>

class QWidget;

// Folding a heads-up panel swaps it for its capsule: the one fades out while the other fades in,
// ease-in-out over 0.22 s. While the holder is hidden the swap is immediate, as nobody sees it.
class FoldCrossFade : public QObject {
    Q_OBJECT
  public:
    static constexpr int milliseconds = 220;

    FoldCrossFade(QWidget *holder, QWidget *capsule, QWidget *panel);
    void setExpanded(bool expanded);
    // 0 folded, 1 unfolded; in between while the swap runs.
    qreal progress() const { return m_progress; }
    // The holder's size: the capsule's or the panel's, and room for both while they swap.
    QSize holderSize(QSize folded, QSize unfolded) const;

  Q_SIGNALS:
    void progressed();

  private:
    void apply(qreal progress);

    QWidget *m_holder;
    QWidget *m_capsule;
    QWidget *m_panel;
    QVariantAnimation m_animation;
    qreal m_progress = -1;
};
