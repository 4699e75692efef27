#include "ToastBanner.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

ToastBanner::ToastBanner(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(HalvexFont::system(12, HalvexFont::Semibold));
    hide();
    parent->installEventFilter(this);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        place();
        update();
    });
    connect(&m_fade, &QVariantAnimation::finished, this, [this] {
        if (!m_text) hide();
    });
}

void ToastBanner::setText(const std::optional<QString> &text) {
    if (text == m_text) return;
    m_text = text;
    setAccessibleName(text.value_or(QString()));
    m_fade.stop();
    m_fade.setStartValue(m_progress);
    if (text) {
        m_shown = *text;
        m_fade.setEndValue(1.0);
        m_fade.setDuration(180);
        m_fade.setEasingCurve(QEasingCurve::OutCubic);
        show();
        raise();
    } else {
        m_fade.setEndValue(0.0);
        m_fade.setDuration(200);
        m_fade.setEasingCurve(QEasingCurve::InCubic);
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
    return false;
}

void ToastBanner::place() {
    const int width = fontMetrics().horizontalAdvance(m_shown) + 28 + 2;
    const QWidget *page = parentWidget();
    const int y = page->height() - m_lift - bottomGap - bannerHeight + qRound(slide * (1 - m_progress));
    setGeometry((page->width() - width) / 2, y, width, bannerHeight);
}

void ToastBanner::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_progress);
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    painter.fillPath(path, HalvexToken::black(0.72));
    painter.setPen(QPen(HalvexToken::borderSoft(), 0.5));
    painter.drawPath(path);
    painter.setPen(HalvexToken::textPrimary());
    painter.drawText(rect(), Qt::AlignCenter, m_shown);
}
