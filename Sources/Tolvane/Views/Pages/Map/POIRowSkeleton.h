#pragma once

#include <QWidget>

class MotionGate;

// One placeholder row of the project list, 54 tall: a dot and three text lines.
class POIRowSkeleton : public QWidget {
    Q_OBJECT
  public:
    explicit POIRowSkeleton(MotionGate &gate, QWidget *parent = nullptr);
};
