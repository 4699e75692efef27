/*
 * Keeps a mirror of the compositor's toplevels from wlr foreign-toplevel events and serves it as a
 * WindowServer. Each toplevel collects events in `pending`, which is copied to `current` on
 * "done", and a toplevel is listed only after its first "done". Front-to-back order comes from a
 * counter that rises each time a toplevel becomes active. Every public method holds the
 * connection's mutex while it brings the mirror up to date (catchUp or readPending) and reads it
 * or sends requests. The listeners run inside those reads and inside the notifier's reads, which
 * also hold the mutex.
 */
#include "WlrToplevelServer.h"

#include "Platform/InstalledApplicationMatcher.h"
#include "Platform/WaylandConnection.h"

#include <wayland-client.h>
#include <wlr-foreign-toplevel-management-unstable-v1-client.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// One snapshot of the state events a toplevel can report.
struct ToplevelState {
    QString title;
    QString appId;
    bool minimised = false;
    bool activated = false;
};
} // namespace

struct WlrToplevelServer::Private {
    struct Toplevel {
        // A back pointer that lets handle callbacks reach the list and the activation clock.
        Private *server = nullptr;
        zwlr_foreign_toplevel_handle_v1 *handle = nullptr;
        // Assigned from nextNumber (1, 2, 3 …) in order of announcement, and not reused while this
        // object lives.
        quint32 number = 0;
        ToplevelState current; // as of the last "done"
        ToplevelState pending;
        bool announced = false;  // a first "done" has come
        quint64 activatedAt = 0; // when it last became active, on the server's own clock
    };

    std::unique_ptr<WaylandConnection> connection;
    wl_seat *seat = nullptr;
    zwlr_foreign_toplevel_manager_v1 *manager = nullptr;
    // Held by unique_ptr, so each Toplevel's address, given to libwayland as listener data, stays
    // fixed while the vector grows.
    std::vector<std::unique_ptr<Toplevel>> toplevels;
    quint32 nextNumber = 1;
    // A counter, not time: it rises only when some toplevel turns active.
    quint64 activationClock = 0;
    InstalledApplicationMatcher installed;

    ~Private();
    void bindGlobal(wl_registry *registry, uint32_t name, const char *interface, uint32_t version);
    std::vector<const Toplevel *> frontFirst() const;
    Toplevel *find(quint32 number) const;

    static const zwlr_foreign_toplevel_manager_v1_listener managerListener;
    static const zwlr_foreign_toplevel_handle_v1_listener toplevelListener;
};

// Binds only the first manager (at version 3 at most) and the first seat. The manager's listener
// is added at once, so toplevel events dispatched in the same read find it in place.
void WlrToplevelServer::Private::bindGlobal(wl_registry *registry, uint32_t name, const char *interface,
                                            uint32_t version) {
    if (!manager && std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0) {
        manager = static_cast<zwlr_foreign_toplevel_manager_v1 *>(wl_registry_bind(
            registry, name, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, 3u)));
        zwlr_foreign_toplevel_manager_v1_add_listener(manager, &managerListener, this);
    } else if (!seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
        // The seat serves only as the argument of activate requests.
        seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }
}

const zwlr_foreign_toplevel_manager_v1_listener WlrToplevelServer::Private::managerListener = {
    .toplevel =
        [](void *data, zwlr_foreign_toplevel_manager_v1 *, zwlr_foreign_toplevel_handle_v1 *handle) {
            auto *d = static_cast<Private *>(data);
            // The listener is attached before the handle's own events are dispatched, so its first
            // title, app_id, state and done events are caught.
            auto toplevel = std::make_unique<Toplevel>();
            toplevel->server = d;
            toplevel->handle = handle;
            toplevel->number = d->nextNumber++;
            zwlr_foreign_toplevel_handle_v1_add_listener(handle, &toplevelListener, toplevel.get());
            d->toplevels.push_back(std::move(toplevel));
        },
    .finished =
        [](void *data, zwlr_foreign_toplevel_manager_v1 *manager) {
            auto *d = static_cast<Private *>(data);
            // After "finished" no more toplevels come. The manager is dropped, and
            // canListWindows() and onScreenWindows() then report that nothing can be listed.
            // Toplevels already known stay in the list.
            zwlr_foreign_toplevel_manager_v1_destroy(manager);
            d->manager = nullptr;
        },
};

const zwlr_foreign_toplevel_handle_v1_listener WlrToplevelServer::Private::toplevelListener = {
    .title =
        [](void *data, zwlr_foreign_toplevel_handle_v1 *, const char *title) {
            static_cast<Toplevel *>(data)->pending.title = QString::fromUtf8(title);
        },
    .app_id =
        [](void *data, zwlr_foreign_toplevel_handle_v1 *, const char *appId) {
            static_cast<Toplevel *>(data)->pending.appId = QString::fromUtf8(appId);
        },
    .output_enter = [](void *, zwlr_foreign_toplevel_handle_v1 *, wl_output *) {},
    .output_leave = [](void *, zwlr_foreign_toplevel_handle_v1 *, wl_output *) {},
    .state =
        [](void *data, zwlr_foreign_toplevel_handle_v1 *, wl_array *states) {
            ToplevelState &state = static_cast<Toplevel *>(data)->pending;
            // Each state event replaces the whole set: both flags are cleared, then set again from
            // the array of uint32 values.
            state.minimised = state.activated = false;
            const auto *values = static_cast<const uint32_t *>(states->data);
            for (size_t i = 0; i < states->size / sizeof(uint32_t); ++i) {
                if (values[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_MINIMIZED) state.minimised = true;
                if (values[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED) state.activated = true;
            }
        },
    .done =
        [](void *data, zwlr_foreign_toplevel_handle_v1 *) {
            auto *toplevel = static_cast<Toplevel *>(data);
            // The clock rises only when a toplevel turns active. A first done with activated set
            // counts as that. Example: A turns active and gets 1, and a later title change while A
            // is still active keeps 1. B turning active gets 2, and A turning active again gets 3.
            if (toplevel->pending.activated && !(toplevel->announced && toplevel->current.activated))
                toplevel->activatedAt = ++toplevel->server->activationClock;
            toplevel->current = toplevel->pending;
            toplevel->announced = true;
        },
    .closed =
        [](void *data, zwlr_foreign_toplevel_handle_v1 *handle) {
            auto *toplevel = static_cast<Toplevel *>(data);
            auto &list = toplevel->server->toplevels;
            // Erasing destroys the Toplevel that `toplevel` points to, so nothing may use it
            // afterwards. Every handle's Toplevel was pushed when it was announced, so find_if
            // always finds it.
            zwlr_foreign_toplevel_handle_v1_destroy(handle);
            list.erase(std::find_if(list.begin(), list.end(),
                                    [toplevel](const auto &entry) { return entry.get() == toplevel; }));
        },
    .parent = [](void *, zwlr_foreign_toplevel_handle_v1 *, zwlr_foreign_toplevel_handle_v1 *) {},
};

WlrToplevelServer::Private::~Private() {
    // The body runs before the members are destroyed, so the connection is still open here.
    // Without a display no proxies were ever made.
    if (!connection || !connection->display()) return;
    for (const auto &toplevel : toplevels)
        zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
    if (manager) zwlr_foreign_toplevel_manager_v1_destroy(manager);
    if (seat) wl_seat_destroy(seat);
}

std::vector<const WlrToplevelServer::Private::Toplevel *> WlrToplevelServer::Private::frontFirst() const {
    std::vector<const Toplevel *> list;
    for (const auto &toplevel : toplevels)
        if (toplevel->announced) list.push_back(toplevel.get());
    // Newest activation first. Toplevels that were never activated (0) go after them,
    // newest-numbered first. Example: A(1, 0), B(2, 0), C(3, 2) sorts as C, B, A.
    std::sort(list.begin(), list.end(), [](const Toplevel *a, const Toplevel *b) {
        return a->activatedAt != b->activatedAt ? a->activatedAt > b->activatedAt : a->number > b->number;
    });
    return list;
}

WlrToplevelServer::Private::Toplevel *WlrToplevelServer::Private::find(quint32 number) const {
    for (const auto &toplevel : toplevels)
        if (toplevel->number == number && toplevel->announced) return toplevel.get();
    return nullptr;
}

WlrToplevelServer::WlrToplevelServer() : d(std::make_unique<Private>()) {
    d->connection = std::make_unique<WaylandConnection>(
        [d = d.get()](wl_registry *registry, uint32_t name, const char *interface, uint32_t version) {
            d->bindGlobal(registry, name, interface, version);
        });
    // The toplevels the manager announces arrive in their own time.
    d->connection->watch();
}

WlrToplevelServer::~WlrToplevelServer() = default;

bool WlrToplevelServer::canListWindows() {
    QMutexLocker lock(&d->connection->mutex);
    // Before the compositor's first answer nothing is known yet: the first scan tells.
    return d->connection->isUsable() && (d->manager || !d->connection->hasCaughtUp());
}

std::optional<QList<ServerWindow>> WlrToplevelServer::onScreenWindows() {
    QMutexLocker lock(&d->connection->mutex);
    // A timeout or broken connection gives nothing rather than an empty list.
    if (!d->connection->catchUp() || !d->manager) return std::nullopt;
    QList<ServerWindow> windows;
    QList<RunningWindowOwner> owners;
    for (const Private::Toplevel *toplevel : d->frontFirst()) {
        if (toplevel->current.minimised) continue;
        ServerWindow window;
        window.number = toplevel->number;
        window.appId = toplevel->current.appId;
        window.layer = 0; // the protocol lists application windows only
        window.title = toplevel->current.title;
        windows.append(window);
        // Owner entries carry the number and app id, with 0 in the process field.
        owners.append({toplevel->number, 0, {}, {}, toplevel->current.appId});
    }
    // The lock is released before owners are matched to installed applications, so that matching
    // does not hold the connection's mutex.
    lock.unlock();
    d->installed.nameOwners(windows, owners);
    return windows;
}

QList<RunningWindowOwner> WlrToplevelServer::runningWindowOwners() {
    QMutexLocker lock(&d->connection->mutex);
    QList<RunningWindowOwner> owners;
    // On a timeout this gives an empty list, the same answer as no windows. Without a manager the
    // list stays empty anyway.
    if (!d->connection->catchUp()) return owners;
    for (const Private::Toplevel *toplevel : d->frontFirst())
        if (!toplevel->current.appId.isEmpty())
            owners.append({toplevel->number, 0, {}, {}, toplevel->current.appId});
    return owners;
}

bool WlrToplevelServer::activateWindow(quint32 windowId) {
    QMutexLocker lock(&d->connection->mutex);
    // Reads what has arrived without waiting, so a toplevel closed meanwhile is no longer found.
    d->connection->readPending();
    Private::Toplevel *toplevel = d->find(windowId);
    if (!toplevel || !d->seat || !d->connection->isUsable()) return false;
    // A minimised toplevel is restored before it is activated.
    if (toplevel->current.minimised) zwlr_foreign_toplevel_handle_v1_unset_minimized(toplevel->handle);
    zwlr_foreign_toplevel_handle_v1_activate(toplevel->handle, d->seat);
    // True means the requests were written out, not that the compositor honoured them.
    return wl_display_flush(d->connection->display()) >= 0;
}

std::optional<quint32> WlrToplevelServer::activeWindow() {
    QMutexLocker lock(&d->connection->mutex);
    d->connection->readPending();
    if (!d->connection->isUsable() || !d->manager) return std::nullopt;
    // The first announced active toplevel in announcement order wins.
    for (const auto &toplevel : d->toplevels)
        if (toplevel->announced && toplevel->current.activated) return toplevel->number;
    return std::nullopt;
}
