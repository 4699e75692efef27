#pragma once

#include <QWidget>

// The windows page's hint row: the switcher's keys (what summons it, ↑↓ ↩, Ctrl+1–9) and, at the
// trailing end, how many windows are listed, over a hairline.
class SwitcherHintBar : public QWidget {
    Q_OBJECT
  public:
    explicit SwitcherHintBar(QWidget *parent = nullptr);
    void setCount(int count);
    // "Alt+Space" while the hot key is bound, else the command to bind instead.
    void setSummonKey(const QString &key);
    // The hints as shown, in order.
    QStringList hintTexts() const;
    QString countText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    int m_count = 0;
    QString m_summonKey = QStringLiteral("Alt+Space");
};
