/*
 * The navigation rail: a toggle at the top, a hairline, entry buttons down the column, settings
 * pinned at the bottom above a status dot. Clicking an entry selects it and emits
 * selectionChanged; the toggle flips expansion and emits expandedChanged. setExpanded animates the
 * width over 220 ms when visible, emitting railWidthChanged each step, or jumps when hidden. Each
 * resize drops the cached chrome and lays the children out again; paintEvent redraws the chrome
 * only when the cache is empty or the pixel ratio changed.
 */
#include "SidebarView.h"

#include "Theme/GlowPainter.h"
#include "Theme/HalvexTheme.h"
#include "Views/Kit/VisualEffectView.h"
#include "Views/Shell/SidebarEntryButton.h"
#include "Views/Shell/SidebarToggleButton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal toggleTop = 10;
constexpr qreal toggleHeight = 32;
// hairlineTop is 10 + 32 + 8 = 50, and firstEntryTop is 50 + 1 + 8 = 59.
constexpr qreal hairlineTop = toggleTop + toggleHeight + 8;
constexpr qreal firstEntryTop = hairlineTop + 1 + 8;
constexpr qreal entrySpacing = 4;
constexpr qreal statusDot = 5;
constexpr qreal statusDotBottom = 12;
} // namespace

SidebarView::SidebarView(QWidget *parent) : QWidget(parent), m_toggle(new SidebarToggleButton(this)) {
    setAccessibleName(QStringLiteral("导航"));
    // Entries are appended in allCases order, the enum order, so entry() can index m_entries by
    // the enum value.
    for (SidebarItem item : SidebarItemInfo::allCases()) {
        auto *entry = new SidebarEntryButton(item, this);
        entry->setSelected(item == m_selection);
        connect(entry, &QAbstractButton::clicked, this, [this, item] {
            setSelection(item);
            // Only a click emits; setSelection called from outside changes the entries without
            // emitting.
            Q_EMIT selectionChanged(item);
        });
        m_entries.append(entry);
    }
    connect(m_toggle, &QAbstractButton::clicked, this, [this] {
        setExpanded(!m_expanded);
        Q_EMIT expandedChanged(m_expanded);
    });
    m_widthAnimation.setDuration(220);
    m_widthAnimation.setEasingCurve(QEasingCurve::InOutQuad);
    // Each step resizes the rail, which runs resizeEvent, so the chrome cache is dropped and the
    // children are laid out again at every width.
    connect(&m_widthAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        resize(value.toInt(), height());
        Q_EMIT railWidthChanged(width());
    });
    resize(collapsedWidth, 400);
}

SidebarEntryButton *SidebarView::entry(SidebarItem item) const {
    return m_entries.at(int(item));
}

void SidebarView::setSelection(SidebarItem selection) {
    if (selection == m_selection) return;
    m_selection = selection;
    for (SidebarEntryButton *entry : m_entries)
        entry->setSelected(entry->item() == selection);
}

void SidebarView::setExpanded(bool expanded) {
    if (expanded == m_expanded) return;
    m_expanded = expanded;
    m_toggle->setExpanded(expanded);
    for (SidebarEntryButton *entry : m_entries)
        entry->setExpanded(expanded);
    // Stopping first lets a reversal mid-animation start from the current width.
    m_widthAnimation.stop();
    if (isVisible()) {
        m_widthAnimation.setStartValue(width());
        m_widthAnimation.setEndValue(widthFor(expanded));
        m_widthAnimation.start();
    } else {
        // A hidden rail jumps straight to its width but still emits, so anything sized from the
        // rail width follows.
        resize(widthFor(expanded), height());
        Q_EMIT railWidthChanged(width());
    }
    // Lays out now so entries take their new heights (32 expanded, 36 collapsed) at once, while
    // the width may still be animating.
    layoutContent();
}

void SidebarView::setRunningCount(int count) {
    entry(SidebarItem::running)->setBadgeCount(count);
}

void SidebarView::setWindowCount(int count) {
    entry(SidebarItem::windows)->setBadgeCount(count);
}

void SidebarView::resizeEvent(QResizeEvent *) {
    m_chrome = QPixmap();
    layoutContent();
}

void SidebarView::layoutContent() {
    const int w = width();
    // The toggle is centred horizontally: a width of 64 puts the 36-wide toggle at x 14.
    m_toggle->move((w - m_toggle->width()) / 2, int(toggleTop));
    qreal y = firstEntryTop;
    for (SidebarEntryButton *entry : m_entries) {
        const qreal h = entry->entryHeight();
        // Settings is placed from the bottom, ending 12 + 5 = 17 above it; collapsed at height 400
        // its entry top is 400 − 17 − 36 = 347, while the others stack from 59 at 59, 99, 139,
        // 179.
        if (entry->item() == SidebarItem::settings) y = height() - statusDotBottom - statusDot - h;
        // The widget starts `overhang` above the entry and is that much taller, so entryRect's
        // offset puts the entry back at y.
        entry->setGeometry(0, qRound(y - SidebarEntryButton::overhang), w,
                           qRound(h + SidebarEntryButton::overhang));
        y += h + entrySpacing;
    }
}

void SidebarView::paintEvent(QPaintEvent *) {
    const qreal dpr = devicePixelRatioF();
    // The chrome is redrawn only when the cache was dropped by a resize or the device pixel ratio
    // changed.
    if (m_chrome.isNull() || m_chrome.devicePixelRatio() != dpr) {
        m_chrome = QPixmap(size() * dpr);
        m_chrome.setDevicePixelRatio(dpr);
        m_chrome.fill(Qt::transparent);
        QPainter chrome(&m_chrome);
        chrome.setRenderHint(QPainter::Antialiasing);
        paintChrome(chrome);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_chrome);
}

void SidebarView::paintChrome(QPainter &painter) const {
    const QRectF bounds(rect());
    QPainterPath body;
    body.addRoundedRect(bounds, cornerRadius, cornerRadius);
    // Clipping to the rounded body keeps the material, fill and strokes inside the corners.
    painter.setClipPath(body);
    VisualEffectView::paint(painter, body, VisualEffectView::Material::HudWindow);
    painter.fillPath(body, HalvexTheme::floatingRailFill());

    QLinearGradient stroke(bounds.topLeft(), bounds.bottomRight());
    stroke.setColorAt(0, withOpacity(HalvexTheme::iceCyan(), 0.55));
    stroke.setColorAt(0.5, HalvexTheme::floatingRailStrokeAlt());
    stroke.setColorAt(1, withOpacity(HalvexTheme::iceCyan(), 0.35));
    QPainterPath border;
    // The half-pixel inset keeps the 1-pixel gradient stroke inside the clip.
    border.addRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);
    painter.strokePath(border, QPen(QBrush(stroke), 1));

    using Corner = GlowPainter::Corner;
    for (Corner corner : {Corner::TopLeft, Corner::TopRight, Corner::BottomLeft, Corner::BottomRight}) {
        // The top-left bracket is brighter than the other three.
        const QColor colour = corner == Corner::TopLeft ? withOpacity(HalvexTheme::iceCyanBright(), 0.7)
                                                        : withOpacity(HalvexTheme::iceCyan(), 0.65);
        const QPainterPath mark = GlowPainter::cornerBracket(bounds, corner, 5, 10);
        GlowPainter::glow(painter, mark, colour, 3, 1.2);
        QPen pen(colour, 1.2);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.strokePath(mark, pen);
    }

    // The hairline runs 12 in from each side at y 50, between the toggle and the first entry.
    const QRectF hairline(12, hairlineTop, bounds.width() - 24, 1);
    painter.fillRect(hairline, withOpacity(HalvexTheme::iceCyan(), 0.18));
    QLinearGradient sheen(hairline.topLeft(), hairline.topRight());
    sheen.setColorAt(0, withOpacity(HalvexTheme::iceCyan(), 0));
    sheen.setColorAt(0.5, withOpacity(HalvexTheme::iceCyanBright(), 0.75));
    sheen.setColorAt(1, withOpacity(HalvexTheme::iceCyan(), 0));
    painter.save();
    painter.setOpacity(0.6);
    painter.fillRect(hairline, sheen);
    painter.restore();

    QPainterPath dot;
    // The dot is centred horizontally with its bottom 12 above the rail's bottom, the same 17 the
    // settings entry leaves below itself.
    dot.addEllipse(QRectF(bounds.center().x() - statusDot / 2, bounds.bottom() - statusDotBottom - statusDot,
                          statusDot, statusDot));
    GlowPainter::glow(painter, dot, withOpacity(HalvexTheme::iceCyan(), 0.9), 4);
    painter.fillPath(dot, HalvexTheme::iceCyanBright());
}
