/*
 * Draws the round refresh control and animates its arrows. While loading, a loop animation turns
 * the arrows a full circle each cycle through setSpinDegrees. When loading ends with animation, a
 * 200 ms OutCubic settle eases the angle from wherever the spin stopped back to 0. Both animations
 * write the same m_spinDegrees, and every change to it repaints the button.
 */
#include "TacticalRefreshButton.h"

#include "Views/Kit/TacticalLoopAnimation.h"
#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QPainter>
#include <QVariantAnimation>

using namespace TacticalHUD;

namespace {
const QString syncingText = QStringLiteral("同步中…");
const QString refreshText = QStringLiteral("刷新");
} // namespace

TacticalRefreshButton::TacticalRefreshButton(MotionGate &gate, QWidget *parent)
    : TacticalControl(Feedback::HoverAndPress, parent), m_spin(new TacticalLoopAnimation(this, gate, 850)),
      m_settle(new QVariantAnimation(this)) {
    setToolTip(refreshText);
    setAccessibleName(refreshText);
    m_settle->setDuration(200);
    m_settle->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_spin, &TacticalLoopAnimation::ticked, this,
            [this](qreal progress) { setSpinDegrees(progress * 360); });
    connect(m_settle, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setSpinDegrees(value.toReal()); });
}

void TacticalRefreshButton::setLoading(bool loading, bool animate) {
    if (m_loading == loading) return;
    m_loading = loading;
    // Clicks are refused for as long as loading lasts.
    setReactsToClicks(!loading);
    setToolTip(loading ? syncingText : refreshText);
    setAccessibleName(loading ? syncingText : refreshText);
    // Starting always begins from 0°, so any settle that is still running is stopped first.
    if (animate && loading) {
        m_settle->stop();
        setSpinDegrees(0);
        m_spin->setWanted(true);
    } else if (animate) {
        // The current angle is read before the spin is stopped, so the settle starts where the
        // arrows are. For example, stopping at 270° eases back through smaller angles to 0.
        const qreal from = m_spinDegrees;
        m_spin->setWanted(false);
        m_settle->setStartValue(from);
        m_settle->setEndValue(0.0);
        m_settle->start();
    }
    update();
}

bool TacticalRefreshButton::isSpinning() const {
    return m_spin->isTicking();
}

void TacticalRefreshButton::setSpinDegrees(qreal degrees) {
    if (m_spinDegrees == degrees) return;
    m_spinDegrees = degrees;
    update();
}

void TacticalRefreshButton::paintContent(QPainter &painter, const QRectF &visual) {
    painter.setOpacity(m_loading ? 0.85 : 1.0);
    const QPointF centre = visual.center();
    // The rings are inset by their pen width, so the outer 22 px ring stays inside the 26 px
    // visual.
    auto ring = [&](qreal diameter, const QColor &color, qreal width) {
        const QRectF circle(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);
        painter.setPen(QPen(color, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(TacticalDrawing::insetForStroke(circle, width));
    };
    ring(22, at(iceCyan, 0.45), 1);
    ring(16, at(iceBlue, 0.25), 0.5);
    TacticalDrawing::paintSymbol(painter, QStringLiteral("arrow.triangle.2.circlepath"), visual, 9,
                                 QFont::Bold, iceCyan, std::nullopt, m_spinDegrees);
}
