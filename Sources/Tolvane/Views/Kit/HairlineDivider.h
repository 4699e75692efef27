#pragma once

#include <QColor>
#include <QWidget>

// A one-point horizontal separator line across its whole width.
class HairlineDivider : public QWidget {
    Q_OBJECT
  public:
    explicit HairlineDivider(const QColor &color, QWidget *parent = nullptr);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QColor m_color;
};
