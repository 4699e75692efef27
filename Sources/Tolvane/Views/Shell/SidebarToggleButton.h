#pragma once

#include <QAbstractButton>

// The rail's borderless 36 × 32 toggle showing "sidebar.left"; its help text says what a press
// will do ("收起侧边栏" while expanded, "展开侧边栏" while collapsed).
class SidebarToggleButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit SidebarToggleButton(QWidget *parent = nullptr);
    void setExpanded(bool expanded);
    QSize sizeHint() const override { return {36, 32}; }

  protected:
    void paintEvent(QPaintEvent *event) override;
};
