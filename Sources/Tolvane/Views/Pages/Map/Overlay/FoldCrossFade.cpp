/*
 * Animates a progress value from 0 (capsule shown) to 1 (panel shown) and maps it to the two
 * widgets' layer opacities. setExpanded starts, redirects or skips the animation. apply records
 * the progress, sets both opacities and emits progressed, so the owner can size the holder with
 * holderSize.
 */
#include "FoldCrossFade.h"

#include "Views/Kit/LayerOpacity.h"

#include <QWidget>

#include <algorithm>

FoldCrossFade::FoldCrossFade(QWidget *holder, QWidget *capsule, QWidget *panel)
    : QObject(holder), m_holder(holder), m_capsule(capsule), m_panel(panel) {
    m_animation.setDuration(milliseconds);
    m_animation.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { apply(value.toReal()); });
    // finished arrives once the animation has stopped, so this last apply drops the clamp and ends
    // at exactly 0 or 1.
    connect(&m_animation, &QVariantAnimation::finished, this, [this] { apply(m_progress); });
}

void FoldCrossFade::setExpanded(bool expanded) {
    const qreal target = expanded ? 1 : 0;
    const bool running = m_animation.state() == QAbstractAnimation::Running;
    // Repeated requests are ignored: while running, the target is compared with the end value;
    // otherwise with the current progress.
    if (running ? m_animation.endValue().toReal() == target : m_progress == target) return;
    m_animation.stop();
    // The first call (progress still −1) and any call while the holder is hidden snap straight to
    // the target.
    if (m_progress < 0 || !m_holder->isVisible()) {
        apply(target);
        return;
    }
    m_animation.setStartValue(m_progress);
    m_animation.setEndValue(target);
    m_animation.start();
    // Applied at once, so both widgets are clamped visible from the first frame.
    apply(m_progress);
}

QSize FoldCrossFade::holderSize(QSize folded, QSize unfolded) const {
    // While swapping, the holder takes the larger extent of both sizes in each dimension.
    if (m_animation.state() == QAbstractAnimation::Running) return folded.expandedTo(unfolded);
    return m_progress > 0 ? unfolded : folded;
}

void FoldCrossFade::apply(qreal progress) {
    m_progress = progress;
    // While the swap runs both stay on screen, even at its very first and last frames.
    const bool swapping = m_animation.state() == QAbstractAnimation::Running;
    // During the swap opacity stays within 0.01–0.99, so neither widget is ever fully transparent.
    const auto opacity = [swapping](qreal value) { return swapping ? std::clamp(value, 0.01, 0.99) : value; };
    setLayerOpacity(m_panel, opacity(progress));
    setLayerOpacity(m_capsule, opacity(1 - progress));
    Q_EMIT progressed();
}
