#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

// A switch-style toggle (a checkable button): a capsule track, tinted when on, with a round
// knob that slides across (0.15 s).
class SettingsSwitch : public QAbstractButton {
    Q_OBJECT
  public:
    explicit SettingsSwitch(const QColor &tint, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {38, 22}; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QColor m_tint;
    QVariantAnimation m_slide;
    qreal m_position = 0; // 0 off … 1 on
};
