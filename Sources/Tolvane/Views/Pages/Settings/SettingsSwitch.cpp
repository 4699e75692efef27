/*
 * Draws and animates a two-state switch. Toggling starts a 150 ms slide of a 0 to 1 position. Each
 * animation step stores that position and repaints, and the paint sets both the track colour and
 * the knob's place from it.
 */
#include "SettingsSwitch.h"

#include "Theme/HalvexTheme.h"

#include <QPainter>
#include <QPainterPath>

SettingsSwitch::SettingsSwitch(const QColor &tint, QWidget *parent) : QAbstractButton(parent), m_tint(tint) {
    setCheckable(true);
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    m_slide.setDuration(150);
    m_slide.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_position = value.toReal();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        m_slide.stop();
        // A switch toggled while hidden is set straight to its end position instead of sliding
        // unseen.
        if (!isVisible()) {
            m_position = on ? 1 : 0;
            update();
            return;
        }
        // Starting from the current position, not from 0 or 1, lets a toggle in mid-slide turn
        // back from where the knob is.
        m_slide.setStartValue(m_position);
        m_slide.setEndValue(on ? 1.0 : 0.0);
        m_slide.start();
    });
}

void SettingsSwitch::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A switch that cannot work here is shown faded (its row says why).
    if (!isEnabled()) painter.setOpacity(0.35);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(track, track.height() / 2, track.height() / 2);
    QColor fill = HalvexToken::white(0.16);
    const QColor on = m_tint;
    // Each channel moves linearly from the translucent white towards the tint; at position 0.5 a
    // channel of 0.2 against a tint of 0.8 gives 0.5.
    fill = QColor::fromRgbF(fill.redF() + (on.redF() - fill.redF()) * m_position,
                            fill.greenF() + (on.greenF() - fill.greenF()) * m_position,
                            fill.blueF() + (on.blueF() - fill.blueF()) * m_position,
                            fill.alphaF() + (on.alphaF() - fill.alphaF()) * m_position);
    painter.fillPath(capsule, fill);
    const qreal knob = track.height() - 4;
    // At the 38×22 size the track is 37×21 from 0.5, so the knob is 17 px and its left edge runs
    // from 2.5 at off to 18.5 at on.
    const qreal x = track.left() + 2 + (track.width() - 4 - knob) * m_position;
    painter.setPen(Qt::NoPen);
    // A darker copy half a pixel lower, under the white knob, gives it a thin shadow.
    painter.setBrush(HalvexToken::black(0.25));
    painter.drawEllipse(QRectF(x, track.top() + 2.5, knob, knob));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}
