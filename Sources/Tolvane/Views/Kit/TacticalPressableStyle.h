#pragma once

#include <QObject>
#include <QRectF>
#include <QVariantAnimation>

class QAbstractButton;
class QPainter;

// Press feedback for a button: while it is pressed its label is drawn at 0.97 of its size
// about the centre, easing out over 0.08 s; colour and opacity do not change. Attach once (the
// object is a child of the button) and call applyTo() before painting the label.
class TacticalPressableStyle : public QObject {
    Q_OBJECT
  public:
    static constexpr qreal pressedScale = 0.97;

    explicit TacticalPressableStyle(QAbstractButton *button);
    qreal scale() const { return m_scale; }
    // Scales the painter about rect's centre by the current press scale.
    void applyTo(QPainter &painter, const QRectF &rect) const;

  private:
    void animateTo(qreal target);

    QAbstractButton *m_button;
    QVariantAnimation m_animation;
    qreal m_scale = 1.0;
};
