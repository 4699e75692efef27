/*
 * Paints the rail's two shadows once into a cached pixmap sized to the rail plus a margin, then
 * draws that pixmap at the current opacity. follow moves and sizes the widget around the rail and
 * drops the cache only when the size changes, so moving the rail or changing opacity reuses the
 * drawn shadows.
 */
#include "SidebarShadow.h"

#include "Theme/GlowPainter.h"
#include "Theme/HalvexTheme.h"
#include "Views/Shell/SidebarView.h"

#include <QPainter>
#include <QPainterPath>

SidebarShadow::SidebarShadow(QWidget *parent) : QWidget(parent) {
    // Clicks pass through to the widgets beneath the shadow.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void SidebarShadow::follow(const QRect &railGeometry) {
    // A 36 margin on each side: a 64 × 400 rail gives a 136 × 472 area starting 36 left of and
    // above the rail.
    const QRect area = railGeometry.adjusted(-margin, -margin, margin, margin);
    if (area.size() != size()) m_cache = QPixmap();
    setGeometry(area);
}

void SidebarShadow::setOpacity(qreal opacity) {
    if (qFuzzyCompare(opacity, m_opacity)) return;
    m_opacity = opacity;
    update();
}

void SidebarShadow::paintEvent(QPaintEvent *) {
    const qreal dpr = devicePixelRatioF();
    if (m_cache.isNull()) {
        // The cache is sized in device pixels and tagged with the ratio so it draws at the
        // widget's logical size.
        m_cache = QPixmap(size() * dpr);
        m_cache.setDevicePixelRatio(dpr);
        m_cache.fill(Qt::transparent);
        QPainter shadows(&m_cache);
        shadows.setRenderHint(QPainter::Antialiasing);
        // Shrinking by the margin recovers the rail's rectangle inside this widget, rounded with
        // the rail's own corner radius.
        const QRectF rail = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
        QPainterPath shape;
        shape.addRoundedRect(rail, SidebarView::cornerRadius, SidebarView::cornerRadius);
        GlowPainter::dropShadow(shadows, shape, HalvexToken::black(0.4), 18, {0, 8});
        GlowPainter::dropShadow(shadows, shape, withOpacity(HalvexTheme::iceCyan(), 0.08), 10, {0, 0});
    }
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.drawPixmap(0, 0, m_cache);
}
