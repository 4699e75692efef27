#pragma once

#include "Views/Kit/TacticalButton.h"

#include <QMargins>

// Base of the heads-up buttons: the kit's button whose hover brightening lifts the whole drawn
// label (fills, strokes, glows and icons alike), never taking the keyboard focus. `glowMargin`
// leaves room around the drawn button for its glow: only the inner rectangle takes clicks, and
// paintContent() is handed that rectangle.
class TacticalControl : public TacticalButton {
    Q_OBJECT
  public:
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
};
