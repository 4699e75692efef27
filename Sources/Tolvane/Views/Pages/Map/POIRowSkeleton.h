#pragma once

#include <QWidget>

// One placeholder row of the project list, 54 tall: a dot and three text lines.
class POIRowSkeleton : public QWidget {
    Q_OBJECT
  public:
    explicit POIRowSkeleton(QWidget *parent = nullptr);
};
