#pragma once

#include <QPixmap>
#include <QWidget>

// The rail's two drop shadows (black at 0.4, radius 18, 8 down; ice cyan at 0.08, radius 10),
// drawn behind it by a widget that reaches `margin` beyond the rail and never takes clicks.
class SidebarShadow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int margin = 36;

    explicit SidebarShadow(QWidget *parent = nullptr);
    // Places the shadow around the rail's geometry (in the parent's coordinates).
    void follow(const QRect &railGeometry);
    void setOpacity(qreal opacity);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QPixmap m_cache;
    qreal m_opacity = 1;
};
