#pragma once

#include <QAbstractButton>
#include <QMargins>

class TacticalHoverCursorModifier;
class TacticalPressableStyle;

// Base of the heads-up buttons. `HoverAndPress` applies the kit's press and hover decorations
// (the label shrinks to 0.97 while pressed, brightens by 0.08 while hovered, pointing hand);
// `Plain` buttons show no feedback. `glowMargin` leaves room around the drawn button for its glow:
// only the inner rectangle takes clicks.
class TacticalControl : public QAbstractButton {
    Q_OBJECT
  public:
    enum class Feedback { Plain, HoverAndPress };

    explicit TacticalControl(Feedback feedback, QWidget *parent = nullptr, int glowMargin = 0);

    // Whether clicks do anything; a button that ignores them keeps its tooltip (unlike a disabled one).
    void setReactsToClicks(bool reacts);
    bool reactsToClicks() const { return m_reactsToClicks; }
    // Whether the pointer is over the drawn button.
    bool isPointerInside() const { return m_pointerInside; }
    int glowMargin() const { return m_glowMargin; }
    // The drawn button inside the widget.
    QRect visualRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  Q_SIGNALS:
    void pointerInsideChanged(bool inside);

  protected:
    // Size of the drawn button, without the glow margin.
    virtual QSize visualSize() const = 0;
    virtual void paintButton(QPainter &painter, const QRectF &visual) = 0;

    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

  private:
    void setPointerInside(bool inside);

    int m_glowMargin;
    bool m_reactsToClicks = true;
    bool m_pointerInside = false;
    TacticalPressableStyle *m_press = nullptr;
    TacticalHoverCursorModifier *m_hover = nullptr;
};
