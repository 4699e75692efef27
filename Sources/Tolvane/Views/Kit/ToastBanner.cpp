/*
 * Shows a transient text in a capsule near the bottom of the parent page. setText points the
 * single QVariantAnimation m_fade from the current m_progress toward 1 or 0. Each animation step
 * stores the value, moves the banner through place() and repaints, so one number drives both the
 * slide offset and the opacity. The banner follows the parent's resizes through an event filter on
 * the parent. It hides itself only when a fade-out finishes and no text is set.
 */
#include "ToastBanner.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
constexpr int sidePadding = 14;
constexpr int enterMs = 180;
} // namespace

ToastBanner::ToastBanner(QWidget *parent) : ToastBanner(parent, Motion{}) {}

ToastBanner::ToastBanner(QWidget *parent, Motion motion) : QWidget(parent), m_motion(motion) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(HalvexFont::system(12, HalvexFont::Semibold));
    hide();
    // The parent must not be null, since its resizes re-run place() through eventFilter.
    parent->installEventFilter(this);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        place();
        update();
    });
    connect(&m_fade, &QVariantAnimation::finished, this, [this] {
        // If a new text arrives during the fade-out, m_text is filled again and the banner stays
        // shown.
        if (!m_text) hide();
    });
}

void ToastBanner::setText(const std::optional<QString> &text) {
    if (text == m_text) return;
    m_text = text;
    setAccessibleName(text.value_or(QString()));
    m_fade.stop();
    // Starting from the current m_progress lets a reversal in mid-fade continue from where the
    // capsule is, with no jump.
    m_fade.setStartValue(m_progress);
    if (text) {
        // m_shown keeps the last text, so the banner can still draw it while it fades out after
        // being cleared.
        m_shown = *text;
        m_fade.setEndValue(1.0);
        m_fade.setDuration(enterMs);
        m_fade.setEasingCurve(QEasingCurve::OutCubic);
        show();
        raise();
    } else {
        m_fade.setEndValue(0.0);
        m_fade.setDuration(m_motion.leaveMs);
        m_fade.setEasingCurve(m_motion.leaveCurve);
    }
    place();
    m_fade.start();
}

void ToastBanner::setLift(int points) {
    if (points == m_lift) return;
    m_lift = points;
    place();
}

bool ToastBanner::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    // Returning false lets the parent handle its own resize as usual.
    return false;
}

void ToastBanner::place() {
    // Example: a text advance of 100.3 gives 101 + 28 + 2 = 131 points wide.
    const int width = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_shown))) + 2 * sidePadding + 2;
    const QWidget *page = parentWidget();
    // Example: with a parent 600 tall, lift 0 and slide 12, the top sits at 556 at progress 0 and
    // rises to 544 at progress 1.
    const int y =
        page->height() - m_lift - bottomGap - bannerHeight + qRound(m_motion.slide * (1 - m_progress));
    setGeometry((page->width() - width) / 2, y, width, bannerHeight);
}

void ToastBanner::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setOpacity(m_progress);
    // The half-point outline lies just inside the capsule's edge.
    const QRectF shape = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    QPainterPath capsule;
    capsule.addRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    painter.fillPath(capsule, HalvexToken::black(0.72));
    painter.setPen(QPen(HalvexToken::borderSoft(), 0.5));
    painter.drawPath(capsule);
    painter.setPen(HalvexToken::textPrimary());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_shown);
}
