#pragma once

#include <QWidget>

// The settings page's card: a rounded rectangle of radius 11 in the pure content background with
// a soft shadow (black at 0.28, radius 10, 3 down) and a hairline edge; content is not clipped.
class CardChrome : public QWidget {
    Q_OBJECT
  public:
    explicit CardChrome(QWidget *parent = nullptr);

  protected:
    void paintEvent(QPaintEvent *event) override;
};
