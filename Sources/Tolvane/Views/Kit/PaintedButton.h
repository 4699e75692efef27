#pragma once

#include <QAbstractButton>
#include <functional>

// A plain button (no press styling) whose look is one drawing function: given the painter, its
// bounds and the button (for hover, enabled and checked state). It keeps the size it is given,
// never takes the keyboard focus and shows the pointing hand while enabled.
class PaintedButton : public QAbstractButton {
    Q_OBJECT
  public:
    using Look = std::function<void(QPainter &, const QRectF &, const PaintedButton &)>;

    PaintedButton(const QString &accessibleName, Look look, QWidget *parent = nullptr);
    void setLook(Look look);
    bool isHovered() const { return m_hovered; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

  private:
    Look m_look;
    bool m_hovered = false;
};
