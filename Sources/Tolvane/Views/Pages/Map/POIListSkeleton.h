#pragma once

#include <QWidget>

class MotionGate;

// A column of `rows` placeholder project rows (0 shows only the padding), read out as "加载中".
class POIListSkeleton : public QWidget {
    Q_OBJECT
  public:
    POIListSkeleton(MotionGate &gate, int rows, QWidget *parent = nullptr);
};
