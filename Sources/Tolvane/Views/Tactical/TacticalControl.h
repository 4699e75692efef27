#pragma once

#include <QAbstractButton>
#include <QMargins>

class QVariantAnimation;

// Base of the heads-up buttons. With `HoverAndPress` the label shrinks to 0.97 while pressed,
// brightens by 0.08 while hovered and shows the pointing hand; `Plain` buttons show no feedback.
// `glowMargin` leaves room around the drawn button for its glow: only the inner rectangle takes
// clicks and hover.
class TacticalControl : public QAbstractButton {
    Q_OBJECT
  public:
    enum class Feedback { Plain, HoverAndPress };

    explicit TacticalControl(Feedback feedback, QWidget *parent = nullptr, int glowMargin = 0);

    // Whether clicks do anything; a button that ignores them keeps its tooltip (unlike a disabled one).
    void setReactsToClicks(bool reacts);
    bool reactsToClicks() const { return m_reactsToClicks; }
    bool isPointerInside() const { return m_hovering; }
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
    void changeEvent(QEvent *event) override;

  private:
    void setHovering(bool hovering);
    void syncCursor();

    Feedback m_feedback;
    int m_glowMargin;
    bool m_reactsToClicks = true;
    bool m_hovering = false;
    qreal m_pressScale = 1;
    qreal m_brightness = 0;
    QVariantAnimation *m_pressAnimation = nullptr;
    QVariantAnimation *m_hoverAnimation = nullptr;
};
