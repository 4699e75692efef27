#pragma once

#include <QColor>
#include <QWidget>

// A filled circle of a given diameter and colour.
class StatusDot : public QWidget {
    Q_OBJECT
  public:
    StatusDot(int diameter, const QColor &color, QWidget *parent = nullptr);
    void setColor(const QColor &color);
    QColor color() const { return m_color; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QColor m_color;
};
