#pragma once

#include <QVariantAnimation>
#include <QWidget>
#include <optional>

// The page's message capsule: white text on black at 0.72 in a capsule 28 high, centred 28 above
// the bottom of its parent. It fades in while sliding up from the bottom edge and fades out
// sliding back down (ease-out, 0.18 s). It never takes the mouse.
class LauncherToastCapsule : public QWidget {
    Q_OBJECT
  public:
    static constexpr int capsuleHeight = 28;
    static constexpr int bottomGap = 28;

    explicit LauncherToastCapsule(QWidget *parent);
    void setText(const std::optional<QString> &text);
    // The message shown (or fading out); empty when none.
    QString text() const { return m_shown ? m_text : QString(); }
    // Places the capsule in its parent for the current text and animation state.
    void place();

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QVariantAnimation m_animation;
    QString m_text;
    bool m_shown = false;
    qreal m_progress = 0; // 0 gone … 1 in place
};
