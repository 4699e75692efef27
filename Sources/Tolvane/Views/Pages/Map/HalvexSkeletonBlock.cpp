/*
 * Builds and paints a shimmer placeholder. The constructor fixes the widget's size from its shape
 * and starts a looping sweep. Each tick of that sweep maps its progress onto a phase between
 * phaseStart and phaseEnd and repaints. paintEvent fills the shape, then lays over it a gradient
 * band whose stops shimmerStops derives from the phase.
 */
#include "HalvexSkeletonBlock.h"

#include "Theme/HalvexTheme.h"
#include "Views/Kit/TacticalLoopAnimation.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

HalvexSkeletonBlock::HalvexSkeletonBlock(MotionGate &gate, std::optional<qreal> width, qreal height,
                                         qreal corner, bool circle, QWidget *parent)
    : QWidget(parent), m_width(width), m_height(height), m_corner(corner), m_circle(circle),
      m_sweep(new TacticalLoopAnimation(this, gate, sweepMilliseconds)) {
    // For a circle both sides take the height, so any width passed in is ignored.
    const int side = int(std::ceil(height));
    if (circle)
        setFixedSize(side, side);
    else if (width)
        setFixedSize(int(std::ceil(*width)), side);
    else {
        // With no width, only the height is fixed and the width follows what the layout offers.
        setFixedHeight(side);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    connect(m_sweep, &TacticalLoopAnimation::ticked, this, [this](qreal progress) {
        // Progress 0…1 maps linearly onto phase −1…1.35; at progress 0.5 the phase is −1 + 2.35 ×
        // 0.5 = 0.175.
        m_phase = phaseStart + (phaseEnd - phaseStart) * progress;
        update();
    });
    m_sweep->setWanted(true);
}

bool HalvexSkeletonBlock::isSweeping() const {
    return m_sweep->isTicking();
}

std::array<qreal, 3> HalvexSkeletonBlock::shimmerStops(qreal phase) {
    // Outside 0…1 the stops stay unclamped: phase −0.2 gives −0.55, −0.2, 0.15, so only the band's
    // leading part falls inside the block.
    if (phase < 0 || phase > 1) return {phase - bandHalfWidth, phase, phase + bandHalfWidth};
    return {qMax(phase - bandHalfWidth, 0.0), phase, qMin(phase + bandHalfWidth, 1.0)};
}

QSize HalvexSkeletonBlock::sizeHint() const {
    const int side = int(std::ceil(m_height));
    if (m_circle) return {side, side};
    return {m_width ? int(std::ceil(*m_width)) : 40, side};
}

void HalvexSkeletonBlock::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF shape(rect());
    QPainterPath path;
    if (m_circle) {
        // The circle is centred in the widget with diameter m_height, whatever size the widget
        // actually has.
        shape = QRectF((width() - m_height) / 2, (height() - m_height) / 2, m_height, m_height);
        path.addEllipse(shape);
    } else {
        path.addRoundedRect(shape, m_corner, m_corner);
    }
    painter.fillPath(path, HalvexToken::skeletonBase());

    const auto [from, centre, to] = shimmerStops(m_phase);
    // A band with no width is skipped, which also keeps the division below finite.
    if (to <= from) return;
    const qreal left = shape.left();
    const qreal w = shape.width();
    QLinearGradient band(left + from * w, 0, left + to * w, 0);
    const QColor highlight = HalvexToken::skeletonHighlight();
    QColor clear = highlight;
    clear.setAlpha(0);
    band.setColorAt(0, clear);
    // When clamping at an edge, the highlight sits off centre: phase 0.1 gives stops 0, 0.1, 0.45
    // and a highlight at 0.1 / 0.45 ≈ 0.22.
    band.setColorAt((centre - from) / (to - from), highlight);
    band.setColorAt(1, clear);
    painter.fillPath(path, band);
}
