/*
 * Keeps one body widget per secondary page (running, windows, settings) in a stack, each starting
 * as a placeholder titled from that page's toolbar config. setPage switches the visible body,
 * setBody swaps a real body into the same stack slot, and paintEvent fills the content background
 * beneath them.
 */
#include "SecondaryPageLayer.h"

#include "Theme/HalvexTheme.h"
#include "Views/PagePlaceholder.h"
#include "Views/PageToolbarConfig.h"

#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Created without a parent; the stack takes it as a child once the constructor adds it.
PagePlaceholder *placeholderFor(SidebarItem page) {
    return new PagePlaceholder(PageToolbarConfig::forPage(page)->title);
}
} // namespace

SecondaryPageLayer::SecondaryPageLayer(QWidget *parent)
    : QWidget(parent), m_bodies(new QStackedWidget), m_running(placeholderFor(SidebarItem::running)),
      m_windows(placeholderFor(SidebarItem::windows)), m_settings(placeholderFor(SidebarItem::settings)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bodies, 1);
    // This insertion order gives the stack indices 0, 1 and 2, and setBody puts each replacement
    // at its predecessor's index.
    m_bodies->addWidget(m_running);
    m_bodies->addWidget(m_windows);
    m_bodies->addWidget(m_settings);
}

QWidget *SecondaryPageLayer::body(SidebarItem page) const {
    switch (page) {
    case SidebarItem::running:
        return m_running;
    case SidebarItem::windows:
        return m_windows;
    case SidebarItem::settings:
        return m_settings;
    // Pages outside this layer give nullptr, which setPage and setBody treat as a request to do
    // nothing.
    case SidebarItem::halvex:
    case SidebarItem::launcher:
        break;
    }
    return nullptr;
}

void SecondaryPageLayer::setPage(SidebarItem page) {
    QWidget *shown = body(page);
    if (!shown) return;
    m_page = page;
    m_bodies->setCurrentWidget(shown);
}

void SecondaryPageLayer::setBody(SidebarItem page, QWidget *body) {
    QWidget *old = this->body(page);
    if (!old || !body) return;
    const bool current = m_bodies->currentWidget() == old;
    // The new body goes in before the old one, which moves up one index until it is deleted below;
    // deleting a child widget also removes it from the stack.
    m_bodies->insertWidget(m_bodies->indexOf(old), body);
    (page == SidebarItem::running ? m_running : page == SidebarItem::windows ? m_windows : m_settings) = body;
    // Keeps the shown page shown across the swap; otherwise deleting the visible old body would
    // leave the stack on another widget.
    if (current) m_bodies->setCurrentWidget(body);
    delete old;
}

void SecondaryPageLayer::setChromeLeading(int leading) {
    // Only the leading margin changes, so every body starts to the right of the rail, e.g. 242
    // points in while the rail is expanded.
    layout()->setContentsMargins(leading, 0, 0, 0);
}

void SecondaryPageLayer::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), HalvexTheme::contentBackground());
}
