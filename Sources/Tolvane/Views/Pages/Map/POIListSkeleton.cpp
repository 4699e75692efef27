/*
 * Stacks `rows` placeholder rows in a padded column. A trailing stretch takes any extra height
 * below them. A negative count is treated as zero.
 */
#include "POIListSkeleton.h"

#include "Views/Pages/Map/POIRowSkeleton.h"

#include <QVBoxLayout>

POIListSkeleton::POIListSkeleton(MotionGate &gate, int rows, QWidget *parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("加载中"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 0, 8, 10);
    column->setSpacing(2);
    for (int i = 0; i < qMax(rows, 0); ++i)
        column->addWidget(new POIRowSkeleton(gate));
    column->addStretch(1);
}
