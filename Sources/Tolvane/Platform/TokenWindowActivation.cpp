/*
 * Brings a Qt window forward on Wayland by sending an xdg-activation request with the latest
 * offered token. The constructor works on Qt's own Wayland connection and asks for the registry on
 * a private event queue. The xdg_activation_v1 global is bound only when bringForward() dispatches
 * that queue, so the first call can find it still unbound. offerToken() keeps the latest non-empty
 * token, and bringForward() takes it away on every call, whether or not a request goes out.
 * Outside Qt's Wayland platform every pointer stays null and bringForward() returns false.
 */
#include "TokenWindowActivation.h"

#include "xdg-activation-v1-client.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <cstring>
#include <wayland-client.h>

namespace {
// Qt's wl_display, or null on any other platform or when Qt's native interface gives none.
wl_display *qtDisplay() {
    if (QGuiApplication::platformName() != QLatin1String("wayland")) return nullptr;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display")) : nullptr;
}
} // namespace

TokenWindowActivation::TokenWindowActivation() {
    wl_display *display = qtDisplay();
    if (!display) return;
    // Qt reads the connection; what arrives for this queue waits there until bringForward.
    m_queue = wl_display_create_queue(display);
    auto *wrapper = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapper), m_queue);
    m_registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    // Static because libwayland keeps the listener's address for the registry's whole life.
    static const wl_registry_listener listener = {
        .global =
            [](void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t) {
                auto *self = static_cast<TokenWindowActivation *>(data);
                // Only the first matching global is bound, at version 1; later announcements are
                // ignored.
                if (!self->m_activation && std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
                    self->m_activation = static_cast<xdg_activation_v1 *>(
                        wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
            },
        .global_remove = [](void *, wl_registry *, uint32_t) {},
    };
    wl_registry_add_listener(m_registry, &listener, this);
    // Sends get_registry now, so the answer may already be queued by the time bringForward() runs.
    wl_display_flush(display);
}

// The proxies go before the queue they were assigned to.
TokenWindowActivation::~TokenWindowActivation() {
    if (m_activation) xdg_activation_v1_destroy(m_activation);
    if (m_registry) wl_registry_destroy(m_registry);
    if (m_queue) wl_event_queue_destroy(m_queue);
}

void TokenWindowActivation::offerToken(const QString &token) {
    if (!token.isEmpty()) m_token = token;
}

bool TokenWindowActivation::bringForward(QWindow *window) {
    // The token is cleared before any check, so each token is tried at most once, even when the
    // request cannot be sent.
    const QString token = std::exchange(m_token, QString());
    wl_display *display = qtDisplay();
    if (token.isEmpty() || !display || !m_queue || !window) return false;
    // Only dispatches what Qt's reader has already placed on m_queue and never reads the socket.
    // This is where the registry events run and m_activation gets bound.
    wl_display_dispatch_queue_pending(display, m_queue);
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *surface = static_cast<wl_surface *>(native->nativeResourceForWindow("surface", window));
    // False while the activation global has not been bound yet, for example when the registry's
    // answer has not arrived.
    if (!m_activation || !surface) return false;
    xdg_activation_v1_activate(m_activation, token.toLatin1().constData(), surface);
    return wl_display_flush(display) >= 0;
}
