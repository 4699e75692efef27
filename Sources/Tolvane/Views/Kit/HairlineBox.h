#pragma once

#include <QColor>
#include <QWidget>

// A box of `fill` on a rounded rectangle of radius 6 with a hairline border (the launcher's
// address and command boxes).
class HairlineBox : public QWidget {
  public:
    explicit HairlineBox(const QColor &fill, QWidget *parent = nullptr);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QColor m_fill;
};
