#pragma once

#include <QWidget>

class MotionGate;
class TacticalLoopAnimation;

// The spinning progress indicator with its label, centred: an arc tinted ice cyan turning once a
// second (only while shown and motion is allowed; still under reduced motion) above a 13-point label.
class ActivitySpinner : public QWidget {
    Q_OBJECT
  public:
    ActivitySpinner(MotionGate &gate, const QString &label, const QColor &labelColor,
                    QWidget *parent = nullptr);
    QString label() const { return m_label; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QString m_label;
    QColor m_labelColor;
    TacticalLoopAnimation *m_turn;
    qreal m_angle = 0;
};
