#include "DesktopLayerMode.h"

#include "Services/Log.h"
#include "Services/ProgramSettings.h"

#include <QEvent>

namespace {
bool storedFlag(const char *key, bool fallback) {
    return ProgramSettings::open()->value(QString::fromLatin1(key), fallback).toBool();
}
} // namespace

DesktopLayerMode::DesktopLayerMode(QWindow &window, DesktopLayerWindow &platform, QObject *parent)
    : QObject(parent), m_window(&window), m_platform(platform) {
    connect(&window, &QWindow::activeChanged, this, &DesktopLayerMode::followActivity);
    window.installEventFilter(this);
}

bool DesktopLayerMode::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Expose && watched == m_window) {
        const bool exposed = m_window->isExposed();
        // A window manager reads the input shape of a window it takes over only when it changes
        // (openbox): set before the window appeared, it is set again once it is on screen.
        if (exposed && !m_exposed && m_appliedPassThrough) m_platform.setPointerPassThrough(*m_window, true);
        m_exposed = exposed;
    }
    return QObject::eventFilter(watched, event);
}

bool DesktopLayerMode::storedEnabled() {
    return storedFlag(enabledKey, false);
}

bool DesktopLayerMode::storedClickThrough() {
    return storedFlag(clickThroughKey, true);
}

void DesktopLayerMode::reloadSettings() {
    setPreferences(storedEnabled(), storedClickThrough());
}

void DesktopLayerMode::setPreferences(bool enabled, bool clickThrough) {
    // Turning the mode on from the settings page (a focused window) puts it in the layer now, not
    // at the next loss of focus; click-through changed on a summoned window waits for its return.
    if (enabled != m_enabled) m_lifted = false;
    m_enabled = enabled;
    m_clickThrough = clickThrough;
    apply();
}

void DesktopLayerMode::lift() {
    if (!m_enabled) return;
    m_lifted = true;
    m_liftWasActive = m_window && m_window->isActive();
    apply();
}

void DesktopLayerMode::followActivity() {
    if (!m_window || !m_lifted) return;
    if (m_window->isActive()) {
        m_liftWasActive = true;
        return;
    }
    if (!m_liftWasActive) return;
    qCInfo(lcTolvane) << "focus left the summoned window; back to the desktop layer";
    m_lifted = false;
    apply();
}

void DesktopLayerMode::apply() {
    if (!m_window) return;
    const bool layered = isLayered();
    const bool passThrough = passesPointerThrough();
    // Input first when leaving the layer, so the lifted window takes clicks as soon as it is up.
    if (m_appliedPassThrough != passThrough && !passThrough)
        m_platform.setPointerPassThrough(*m_window, false);
    if (m_appliedLayered != layered) m_platform.setLayered(*m_window, layered);
    if (m_appliedPassThrough != passThrough && passThrough) m_platform.setPointerPassThrough(*m_window, true);
    m_appliedLayered = layered;
    m_appliedPassThrough = passThrough;
}
