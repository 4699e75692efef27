/*
 * Draws three counters in a glass panel, with a refresh button kept at its right edge. All three
 * public setters go through setCount, which stores the old digits and the direction of change.
 * Once the bar has been shown and is visible, setCount also restarts that cell's spring animation,
 * whose steps write cell.roll and repaint. paintCell reads roll to slide the changed digits, and
 * paintEvent lays the cells out left to right from their measured widths. m_appeared turns true
 * only in showEvent, so values and the loading state set before that appear without motion.
 */
#include "TacticalTelemetryBar.h"

#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"
#include "Views/Pages/Map/Tactical/TacticalRefreshButton.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

using namespace TacticalHUD;

namespace {
constexpr int barWidth = 280;
constexpr int barHeight = 44;
constexpr qreal sidePadding = 10;
constexpr qreal dividerSpace = 10;
constexpr qreal iconBox = 12;
constexpr qreal iconGap = 7;
constexpr qreal valueLine = 18;
constexpr qreal labelLine = 11;

// One entry per cell, in m_cells order (0 projects, 1 activity, 2 pending). The label is read as
// UTF-8 and the symbol name as Latin-1, as paintCell converts them.
struct CellLook {
    const char *label;
    const char *symbol;
};
constexpr std::array<CellLook, 3> looks{{
    {"资料库", "square.stack.3d.up.fill"},
    {"活动提交", "waveform.path.ecg"},
    {"待处理", "exclamationmark.triangle.fill"},
}};

const QFont &valueFont() {
    static const QFont font = TacticalDrawing::font(15, QFont::DemiBold, true);
    return font;
}

const QFont &labelFont() {
    static const QFont font = TacticalDrawing::font(9, QFont::Medium, false, 0.6);
    return font;
}

// A spring with a response of 0.25 s and damping fraction 0.85, over an animation of 0.5 s.
qreal springProgress(qreal t) {
    // t is the animation's progress from 0 to 1. With omega ≈ 25.1 rad/s and a damped frequency ≈
    // 13.2 rad/s, the curve gives 0 at t = 0 and about 0.96 at t = 0.3. It passes 1 near t = 0.39
    // and overshoots slightly (about 1.006 at t = 0.5), so roll can briefly exceed 1. At 0.5 s the
    // formula is within 1e-4 of 1, and this line makes the end exact.
    if (t >= 1) return 1;
    const qreal seconds = t * 0.5;
    const qreal omega = 2 * M_PI / 0.25;
    const qreal zeta = 0.85;
    const qreal damped = omega * std::sqrt(1 - zeta * zeta);
    return 1 - std::exp(-zeta * omega * seconds) *
                   (std::cos(damped * seconds) + zeta * omega / damped * std::sin(damped * seconds));
}
} // namespace

TacticalTelemetryBar::TacticalTelemetryBar(MotionGate &gate, QWidget *parent)
    : TacticalGlassPanel(parent), m_refresh(new TacticalRefreshButton(gate, this)) {
    setPanelWidth(barWidth);
    setEqualHeight(barHeight);
    QEasingCurve spring;
    spring.setCustomType(springProgress);
    for (Cell &cell : m_cells) {
        cell.animation = new QVariantAnimation(this);
        cell.animation->setDuration(500);
        cell.animation->setEasingCurve(spring);
        cell.animation->setStartValue(0.0);
        cell.animation->setEndValue(1.0);
        // The lambda holds a reference into m_cells, which lives inside the bar that also owns the
        // animation, so the reference lasts as long as the connection.
        connect(cell.animation, &QVariantAnimation::valueChanged, this, [this, &cell](const QVariant &value) {
            cell.roll = value.toReal();
            update();
        });
    }
    connect(m_refresh, &QAbstractButton::clicked, this, &TacticalTelemetryBar::refreshRequested);
    syncAccessibleName();
}

void TacticalTelemetryBar::setProjectCount(int count) {
    setCount(0, count);
}

void TacticalTelemetryBar::setActivityCount(int count) {
    setCount(1, count);
}

void TacticalTelemetryBar::setPendingCount(int count) {
    setCount(2, count);
}

void TacticalTelemetryBar::setLoading(bool loading) {
    if (m_loading == loading) return;
    m_loading = loading;
    // Only a change seen on screen turns the arrows; the state the bar appears with stays still.
    m_refresh->setLoading(loading, m_appeared);
}

void TacticalTelemetryBar::setCount(int index, int count) {
    Cell &cell = m_cells[size_t(index)];
    if (cell.value == count) return;
    // The old text must be taken before value is overwritten, because paintCell compares it
    // position by position with the new one.
    cell.previousText = QString::number(cell.value);
    cell.rising = count > cell.value;
    cell.value = count;
    // Before the first show, or while hidden, no animation starts and roll is left alone, so with
    // no roll under way the new number is drawn at once.
    if (m_appeared && isVisible()) {
        cell.roll = 0;
        cell.animation->stop();
        cell.animation->start();
    }
    syncAccessibleName();
    update();
}

void TacticalTelemetryBar::syncAccessibleName() {
    setAccessibleName(QStringLiteral("资料库 %1，活动提交 %2，待处理 %3")
                          .arg(projectCount())
                          .arg(activityCount())
                          .arg(pendingCount()));
}

// A cell is as wide as its icon, the gap and the wider of its number and its label, so cells
// further right shift once a number outgrows its label.
qreal TacticalTelemetryBar::cellWidth(int index) const {
    const qreal value =
        TacticalDrawing::textWidth(valueFont(), QString::number(m_cells[size_t(index)].value));
    const qreal label =
        TacticalDrawing::textWidth(labelFont(), QString::fromUtf8(looks[size_t(index)].label));
    return iconBox + iconGap + qMax(value, label);
}

void TacticalTelemetryBar::paintEvent(QPaintEvent *event) {
    TacticalGlassPanel::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Worked layout: after a cell of width w, the divider is centred 10.5 px further on and the
    // next cell starts at x + w + 21. With widths 60 and 70, the cells start at 10, 91 and 182.
    qreal x = sidePadding;
    for (int index = 0; index < 3; ++index) {
        const qreal width = cellWidth(index);
        // The spinning refresh control repaints only its corner; the cells are left alone then.
        if (event->region().intersects(QRectF(x, 0, width, height()).toAlignedRect()))
            paintCell(painter, index, x);
        x += width;
        if (index < 2) {
            const QPointF centre(x + dividerSpace + 0.5, height() / 2.0);
            TacticalDrawing::paintSlantedBar(painter, centre, QSizeF(1, 22), 12,
                                             {{0, clear}, {0.5, at(iceCyan, 0.45)}, {1, clear}});
            x += 2 * dividerSpace + 1;
        }
    }
}

void TacticalTelemetryBar::paintCell(QPainter &painter, int index, qreal left) const {
    const Cell &cell = m_cells[size_t(index)];
    const bool warn = index == 2 && pendingWarns();
    const QColor valueColor = warn ? amber : at(white, 0.95);
    const QColor iconColor = warn ? amber : iceCyan;
    // The value line (18), a 1 px gap and the label line (11) are centred as one block. At a
    // height of 44, top is 7, the value fills 7 to 25 and the label starts at 26.
    const qreal top = (height() - (valueLine + 1 + labelLine)) / 2.0;

    const QRectF icon(left, (height() - iconBox) / 2.0, iconBox, iconBox);
    TacticalDrawing::paintSymbol(painter, QString::fromLatin1(looks[size_t(index)].symbol), icon, 10,
                                 QFont::DemiBold, at(iconColor, 0.95), Glow{at(iconColor, 0.45), 4});

    const qreal textLeft = left + iconBox + iconGap;
    const QRectF valueBox(textLeft, top, 200, valueLine);
    const QString text = QString::number(cell.value);
    if (cell.roll >= 1) {
        TacticalDrawing::paintText(painter, valueBox, Qt::AlignLeft | Qt::AlignVCenter, valueFont(),
                                   valueColor, text, std::nullopt, false);
    } else {
        // Digits that changed roll: the old one leaves, the new one arrives from the other side.
        const qreal advance = TacticalDrawing::textWidth(valueFont(), QStringLiteral("0"));
        // A rising count moves the old digit up and brings the new one up from below, and a
        // falling count does the reverse. At roll 0.5 on a rise, the old digit is 9 px up and the
        // new one 9 px down, each at half opacity.
        const qreal travel = valueLine * (cell.rising ? -1 : 1);
        painter.save();
        painter.setClipRect(QRectF(textLeft, top, 200, valueLine));
        for (qsizetype i = 0; i < qMax(text.size(), cell.previousText.size()); ++i) {
            const QRectF slot(textLeft + advance * qreal(i), top, advance + 1, valueLine);
            const QString now = i < text.size() ? text.mid(i, 1) : QString();
            const QString before = i < cell.previousText.size() ? cell.previousText.mid(i, 1) : QString();
            if (now == before) {
                TacticalDrawing::paintText(painter, slot, Qt::AlignLeft | Qt::AlignVCenter, valueFont(),
                                           valueColor, now, std::nullopt, false);
                continue;
            }
            painter.setOpacity(1 - cell.roll);
            TacticalDrawing::paintText(painter, slot.translated(0, travel * cell.roll),
                                       Qt::AlignLeft | Qt::AlignVCenter, valueFont(), valueColor, before,
                                       std::nullopt, false);
            painter.setOpacity(cell.roll);
            TacticalDrawing::paintText(painter, slot.translated(0, -travel * (1 - cell.roll)),
                                       Qt::AlignLeft | Qt::AlignVCenter, valueFont(), valueColor, now,
                                       std::nullopt, false);
            painter.setOpacity(1);
        }
        painter.restore();
    }
    TacticalDrawing::paintText(painter, QRectF(textLeft, top + valueLine + 1, 200, labelLine),
                               Qt::AlignLeft | Qt::AlignVCenter, labelFont(), slateBlue,
                               QString::fromUtf8(looks[size_t(index)].label), std::nullopt, false);
}

void TacticalTelemetryBar::resizeEvent(QResizeEvent *event) {
    TacticalGlassPanel::resizeEvent(event);
    // The button keeps its preferred size, right-aligned inside the 10 px padding and vertically
    // centred. A 24×24 hint in a 280×44 bar lands at (246, 10).
    const QSize button = m_refresh->sizeHint();
    m_refresh->setGeometry(int(width() - sidePadding) - button.width(), (height() - button.height()) / 2,
                           button.width(), button.height());
}

void TacticalTelemetryBar::showEvent(QShowEvent *event) {
    // Nothing here clears the flag, so only the first show matters. From then on, count changes
    // animate and loading changes turn the arrows.
    m_appeared = true;
    TacticalGlassPanel::showEvent(event);
}
