#pragma once

#include <QWidget>

// The windows page's hint row: the switcher's keys (⌥Space, ↑↓ ↩, ⌘1–9) and, at the trailing end,
// how many windows are listed, over a hairline.
class SwitcherHintBar : public QWidget {
    Q_OBJECT
  public:
    explicit SwitcherHintBar(QWidget *parent = nullptr);
    void setCount(int count);
    QString countText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    int m_count = 0;
};
