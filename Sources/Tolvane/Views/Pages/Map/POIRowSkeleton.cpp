/*
 * Lays out one placeholder project row: a leading block, then three left-aligned blocks stacked 6
 * apart, all driven by the same motion gate.
 */
#include "POIRowSkeleton.h"

#include "Views/Pages/Map/HalvexSkeletonBlock.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

POIRowSkeleton::POIRowSkeleton(MotionGate &gate, QWidget *parent) : QWidget(parent) {
    // A height of 54 with 8 px top and bottom margins leaves 38 for the content.
    setFixedHeight(54);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    row->addWidget(new HalvexSkeletonBlock(gate, std::nullopt, 18, 0, true), 0, Qt::AlignVCenter);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(6);
    lines->addWidget(new HalvexSkeletonBlock(gate, 120, 12, 3), 0, Qt::AlignLeft);
    lines->addWidget(new HalvexSkeletonBlock(gate, 88, 10, 3), 0, Qt::AlignLeft);
    lines->addWidget(new HalvexSkeletonBlock(gate, 160, 10, 3), 0, Qt::AlignLeft);
    row->addLayout(lines);
    row->setAlignment(lines, Qt::AlignVCenter);
    row->addStretch(1);
}
