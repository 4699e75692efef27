#pragma once

#include <QTimer>
#include <QWidget>

// The spinning progress indicator with its label, centred: an arc tinted ice cyan turning once a
// second (only while shown) above a 13-point label.
class ActivitySpinner : public QWidget {
    Q_OBJECT
  public:
    ActivitySpinner(const QString &label, const QColor &labelColor, QWidget *parent = nullptr);
    QString label() const { return m_label; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    QString m_label;
    QColor m_labelColor;
    QTimer m_tick;
    int m_angle = 0;
};
