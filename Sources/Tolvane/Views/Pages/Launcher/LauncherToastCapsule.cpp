/*
 * Shows a single-line message capsule that fades and slides with one animation driving m_progress.
 * setText sets the animation's target and starts it from the current progress. Each frame stores
 * the new value, moves the widget through place and repaints it, and when the animation finishes
 * the widget is hidden unless a message is showing. place sizes the capsule to its text and
 * centres it above the parent's bottom edge.
 */
#include "LauncherToastCapsule.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
QFont capsuleFont() {
    return HalvexFont::system(12, HalvexFont::Semibold);
}
} // namespace

LauncherToastCapsule::LauncherToastCapsule(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation.setDuration(180);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        place();
        update();
    });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] { setVisible(m_shown); });
    hide();
}

void LauncherToastCapsule::setText(const std::optional<QString> &text) {
    const bool shown = text.has_value();
    // Nothing changes when the capsule is already hidden, or when it is already shown with the
    // same text. A hide keeps m_text, so the capsule still shows the old message while it fades
    // out.
    if (shown == m_shown && (!shown || *text == m_text)) return;
    if (shown) m_text = *text;
    m_shown = shown;
    setAccessibleName(m_shown ? m_text : QString());
    m_animation.stop();
    // Starting from the current progress lets a reversal halfway through continue from where it
    // stands, with no jump.
    m_animation.setStartValue(m_progress);
    m_animation.setEndValue(shown ? 1.0 : 0.0);
    // The widget must be visible before the frames run. On a hide it stays visible until the
    // finished handler hides it.
    if (shown) show();
    raise();
    place();
    m_animation.start();
}

void LauncherToastCapsule::place() {
    if (!parentWidget()) return;
    // The width is the text's advance rounded up, plus 30. For example, text 100.4 wide gives 101
    // + 30 = 131.
    const int width = int(std::ceil(QFontMetricsF(capsuleFont()).horizontalAdvance(m_text))) + 28 + 2;
    const int restingTop = parentWidget()->height() - bottomGap - capsuleHeight;
    // Slides in from the bottom edge.
    const int top = restingTop + qRound((1 - m_progress) * (bottomGap + capsuleHeight));
    setGeometry((parentWidget()->width() - width) / 2, top, width, capsuleHeight);
}

void LauncherToastCapsule::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setOpacity(m_progress);
    // The quarter-pixel inset keeps the 0.5-wide border from being clipped at the widget's edges.
    const QRectF shape = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    QPainterPath capsule;
    capsule.addRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    painter.fillPath(capsule, HalvexToken::black(0.72));
    painter.setPen(QPen(HalvexToken::borderSoft(), 0.5));
    painter.drawPath(capsule);
    painter.setFont(capsuleFont());
    painter.setPen(HalvexToken::textPrimary());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}
