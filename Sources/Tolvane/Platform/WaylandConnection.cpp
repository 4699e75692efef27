/*
 * Keeps a private Wayland connection whose registry globals are passed to the owner's handler.
 * Reads follow libwayland's prepare_read / read_events / dispatch sequence, with poll() bounded by
 * a deadline. roundTrip() sends a sync request and reads until its done callback fires or the
 * deadline passes, and catchUp() chains such round trips. readPending() reads only what is already
 * waiting. watch() calls readPending() from Qt's event loop whenever the socket becomes readable,
 * but only if it can take `mutex` without waiting.
 */
#include "WaylandConnection.h"

#include <QSocketNotifier>

#include <wayland-client.h>

#include <algorithm>
#include <poll.h>

namespace {
// How long one read of the compositor's news may take.
constexpr int roundTripLimitMs = 1000;
// KWin's first answer to a new client took close to a second in tests, more under load.
constexpr int firstAnswerLimitMs = 5000;
} // namespace

// The handler is stored first, because registry events call it during any later dispatch.
WaylandConnection::WaylandConnection(GlobalHandler onGlobal) : m_onGlobal(std::move(onGlobal)) {
    m_display = wl_display_connect(nullptr);
    if (!m_display) return;
    static const wl_registry_listener registryListener = {
        .global =
            [](void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version) {
                static_cast<WaylandConnection *>(data)->m_onGlobal(registry, name, interface, version);
            },
        .global_remove = [](void *, wl_registry *, uint32_t) {},
    };
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &registryListener, this);
    // Sends get_registry at once; the globals arrive with the first roundTrip(), readPending() or
    // notifier read.
    wl_display_flush(m_display);
}

WaylandConnection::~WaylandConnection() {
    // The notifier goes first, so its callback can no longer reach a display that is about to be
    // disconnected.
    m_notifier.reset();
    if (!m_display) return;
    if (m_registry) wl_registry_destroy(m_registry);
    wl_display_disconnect(m_display);
}

bool WaylandConnection::isUsable() const {
    return m_display && wl_display_get_error(m_display) == 0;
}

// Reads and handles what has arrived, waiting until the deadline for something to arrive.
bool WaylandConnection::readOnce(QDeadlineTimer deadline) {
    if (!isUsable()) return false;
    // prepare_read fails while events are already queued, so those are dispatched first and the
    // prepare is tried again.
    while (wl_display_prepare_read(m_display) != 0)
        wl_display_dispatch_pending(m_display);
    wl_display_flush(m_display);
    pollfd descriptor{wl_display_get_fd(m_display), POLLIN, 0};
    // A past deadline gives 0, so poll() only checks without waiting. A Forever deadline reports
    // -1 and also becomes 0.
    const int remaining = int(std::max<qint64>(0, deadline.remainingTime()));
    // On a timeout or a poll error the prepared read must be cancelled, or it would stay open.
    if (poll(&descriptor, 1, remaining) <= 0) {
        wl_display_cancel_read(m_display);
        return false;
    }
    if (wl_display_read_events(m_display) < 0) return false;
    return wl_display_dispatch_pending(m_display) >= 0;
}

bool WaylandConnection::roundTrip() {
    return roundTrip(roundTripLimitMs);
}

bool WaylandConnection::roundTrip(int limitMs) {
    if (!isUsable()) return false;
    bool done = false;
    static const wl_callback_listener syncListener = {
        .done = [](void *data, wl_callback *, uint32_t) { *static_cast<bool *>(data) = true; }};
    wl_callback *callback = wl_display_sync(m_display);
    wl_callback_add_listener(callback, &syncListener, &done);
    const QDeadlineTimer deadline(limitMs);
    // All reads share one deadline. With a 1000 ms limit, three reads of 400 ms each end with the
    // third read timing out.
    while (!done && readOnce(deadline)) {
    }
    // The callback is destroyed even when it never fired, so a late done event cannot write into
    // the local `done`.
    wl_callback_destroy(callback);
    return done && isUsable();
}

bool WaylandConnection::catchUp() {
    if (!m_caughtUp) m_caughtUp = roundTrip(firstAnswerLimitMs) && roundTrip();
    return m_caughtUp && roundTrip();
}

void WaylandConnection::readPending() {
    if (!isUsable()) return;
    wl_display_dispatch_pending(m_display);
    pollfd descriptor{wl_display_get_fd(m_display), POLLIN, 0};
    // A zero-timeout poll: reading goes on only while bytes are already waiting, and never blocks.
    while (poll(&descriptor, 1, 0) > 0 && readOnce(QDeadlineTimer(0))) {
    }
}

void WaylandConnection::watch() {
    if (!m_display || m_notifier) return;
    m_notifier = std::make_unique<QSocketNotifier>(wl_display_get_fd(m_display), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
        if (!mutex.tryLock()) return; // whoever holds it is reading anyway
        readPending();
        // Once the connection is broken the notifier is switched off, so it stops calling back.
        if (!isUsable()) m_notifier->setEnabled(false);
        mutex.unlock();
    });
}
