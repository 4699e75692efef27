#pragma once

#include <QAbstractButton>

class TacticalHoverCursorModifier;
class TacticalPressableStyle;

// The base of every custom-painted button. With `HoverAndPress` feedback (what
// `tacticalInteractive()` makes of a button) the label shrinks to 0.97 about its centre while
// pressed, brightens by 0.08 while hovered and the pointer is a pointing hand; `Plain` buttons
// show no feedback. Subclasses paint their label in paintContent(): the press scale is already
// applied to the painter, and brighten() gives a colour its current hover brightness. A subclass
// that draws its label another way overrides paintEvent() and uses applyPress() and
// hoverBrightness() itself.
class TacticalButton : public QAbstractButton {
    Q_OBJECT
  public:
    enum class Feedback { Plain, HoverAndPress };

    explicit TacticalButton(QWidget *parent = nullptr, Feedback feedback = Feedback::HoverAndPress);
    // The current press scale, 1 … 0.97, and hover brightness, 0 … 0.08; 1 and 0 when Plain.
    qreal pressScale() const;
    qreal hoverBrightness() const;

  protected:
    virtual void paintContent(QPainter &painter, const QRectF &rect) = 0;
    QColor brighten(const QColor &color) const;
    // Scales the painter about rect's centre by the current press scale.
    void applyPress(QPainter &painter, const QRectF &rect) const;
    void paintEvent(QPaintEvent *event) override;

  private:
    TacticalPressableStyle *m_press = nullptr;
    TacticalHoverCursorModifier *m_hover = nullptr;
};
