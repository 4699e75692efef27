#include "WlrToplevelServer.h"

#include "Platform/InstalledApplicationMatcher.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QSocketNotifier>

#include <wayland-client.h>
#include <wlr-foreign-toplevel-management-unstable-v1-client.h>

#include <algorithm>
#include <cstring>
#include <poll.h>
#include <vector>

namespace {
// How long one read of the compositor's news may take.
constexpr int roundTripLimitMs = 1000;

struct ToplevelState {
    QString title;
    QString appId;
    bool minimised = false;
    bool activated = false;
};
} // namespace

struct WlrToplevelServer::Private {
    struct Toplevel {
        Private *server = nullptr;
        zwlr_foreign_toplevel_handle_v1 *handle = nullptr;
        quint32 number = 0;
        ToplevelState current; // as of the last "done"
        ToplevelState pending;
        bool announced = false;  // a first "done" has come
        quint64 activatedAt = 0; // when it last became active, on the server's own clock
    };

    QMutex mutex;
    wl_display *display = nullptr;
    wl_registry *registry = nullptr;
    wl_seat *seat = nullptr;
    zwlr_foreign_toplevel_manager_v1 *manager = nullptr;
    std::vector<std::unique_ptr<Toplevel>> toplevels;
    quint32 nextNumber = 1;
    quint64 activationClock = 0;
    std::unique_ptr<QSocketNotifier> notifier;
    InstalledApplicationMatcher installed;

    ~Private();
    bool isUsable() const { return display && wl_display_get_error(display) == 0; }
    bool readOnce(QDeadlineTimer deadline);
    bool roundTrip();
    void readPending();
    std::vector<const Toplevel *> frontFirst() const;
    Toplevel *find(quint32 number) const;

    static const wl_registry_listener registryListener;
    static const zwlr_foreign_toplevel_manager_v1_listener managerListener;
    static const zwlr_foreign_toplevel_handle_v1_listener toplevelListener;
};

const wl_registry_listener WlrToplevelServer::Private::registryListener = {
    .global =
        [](void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version) {
            auto *d = static_cast<Private *>(data);
            if (!d->manager && std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0) {
                d->manager = static_cast<zwlr_foreign_toplevel_manager_v1 *>(wl_registry_bind(
                    registry, name, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, 3u)));
                zwlr_foreign_toplevel_manager_v1_add_listener(d->manager, &managerListener, d);
            } else if (!d->seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
                d->seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
            }
        },
    .global_remove = [](void *, wl_registry *, uint32_t) {},
};

const zwlr_foreign_toplevel_manager_v1_listener WlrToplevelServer::Private::managerListener = {
    .toplevel =
        [](void *data, zwlr_foreign_toplevel_manager_v1 *, zwlr_foreign_toplevel_handle_v1 *handle) {
            auto *d = static_cast<Private *>(data);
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
            if (toplevel->pending.activated && !(toplevel->announced && toplevel->current.activated))
                toplevel->activatedAt = ++toplevel->server->activationClock;
            toplevel->current = toplevel->pending;
            toplevel->announced = true;
        },
    .closed =
        [](void *data, zwlr_foreign_toplevel_handle_v1 *handle) {
            auto *toplevel = static_cast<Toplevel *>(data);
            auto &list = toplevel->server->toplevels;
            zwlr_foreign_toplevel_handle_v1_destroy(handle);
            list.erase(std::find_if(list.begin(), list.end(),
                                    [toplevel](const auto &entry) { return entry.get() == toplevel; }));
        },
    .parent = [](void *, zwlr_foreign_toplevel_handle_v1 *, zwlr_foreign_toplevel_handle_v1 *) {},
};

WlrToplevelServer::Private::~Private() {
    notifier.reset();
    if (!display) return;
    for (const auto &toplevel : toplevels)
        zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
    if (manager) zwlr_foreign_toplevel_manager_v1_destroy(manager);
    if (seat) wl_seat_destroy(seat);
    if (registry) wl_registry_destroy(registry);
    wl_display_disconnect(display);
}

// Reads and handles what has arrived, waiting until the deadline for something to arrive.
bool WlrToplevelServer::Private::readOnce(QDeadlineTimer deadline) {
    if (!isUsable()) return false;
    while (wl_display_prepare_read(display) != 0)
        wl_display_dispatch_pending(display);
    wl_display_flush(display);
    pollfd descriptor{wl_display_get_fd(display), POLLIN, 0};
    const int remaining = int(std::max<qint64>(0, deadline.remainingTime()));
    if (poll(&descriptor, 1, remaining) <= 0) {
        wl_display_cancel_read(display);
        return false;
    }
    if (wl_display_read_events(display) < 0) return false;
    return wl_display_dispatch_pending(display) >= 0;
}

// Everything the compositor sent before now is handled; false on timeout or a broken connection.
bool WlrToplevelServer::Private::roundTrip() {
    if (!isUsable()) return false;
    bool done = false;
    static const wl_callback_listener syncListener = {
        .done = [](void *data, wl_callback *, uint32_t) { *static_cast<bool *>(data) = true; }};
    wl_callback *callback = wl_display_sync(display);
    wl_callback_add_listener(callback, &syncListener, &done);
    const QDeadlineTimer deadline(roundTripLimitMs);
    while (!done && readOnce(deadline)) {
    }
    wl_callback_destroy(callback);
    return done && isUsable();
}

void WlrToplevelServer::Private::readPending() {
    if (!isUsable()) return;
    wl_display_dispatch_pending(display);
    pollfd descriptor{wl_display_get_fd(display), POLLIN, 0};
    while (poll(&descriptor, 1, 0) > 0 && readOnce(QDeadlineTimer(0))) {
    }
}

std::vector<const WlrToplevelServer::Private::Toplevel *> WlrToplevelServer::Private::frontFirst() const {
    std::vector<const Toplevel *> list;
    for (const auto &toplevel : toplevels)
        if (toplevel->announced) list.push_back(toplevel.get());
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
    d->display = wl_display_connect(nullptr);
    if (!d->display) return;
    d->registry = wl_display_get_registry(d->display);
    wl_registry_add_listener(d->registry, &Private::registryListener, d.get());
    // The globals, then the toplevels the manager announces.
    d->roundTrip();
    d->roundTrip();
    // News is read as it comes where an event loop runs, so the compositor never finds this
    // client's queue full while nobody asks.
    d->notifier = std::make_unique<QSocketNotifier>(wl_display_get_fd(d->display), QSocketNotifier::Read);
    QObject::connect(d->notifier.get(), &QSocketNotifier::activated, [d = d.get()] {
        if (!d->mutex.tryLock()) return; // whoever holds it is reading anyway
        d->readPending();
        if (!d->isUsable()) d->notifier->setEnabled(false);
        d->mutex.unlock();
    });
}

WlrToplevelServer::~WlrToplevelServer() = default;

bool WlrToplevelServer::canListWindows() {
    QMutexLocker lock(&d->mutex);
    return d->isUsable() && d->manager;
}

std::optional<QList<ServerWindow>> WlrToplevelServer::onScreenWindows() {
    QMutexLocker lock(&d->mutex);
    if (!d->roundTrip() || !d->manager) return std::nullopt;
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
        owners.append({toplevel->number, 0, {}, {}, toplevel->current.appId});
    }
    lock.unlock();
    // Owners are named as running applications are: desktop entry, else the app id.
    QHash<QString, RunningApplication> applications;
    for (const RunningApplication &application : d->installed.get()->match(owners))
        for (quint32 number : application.windowIds)
            applications.insert(QString::number(number), application);
    for (ServerWindow &window : windows) {
        const auto application = applications.constFind(QString::number(window.number));
        if (application == applications.cend()) continue;
        window.ownerName = application->name;
        window.ownerIconName = application->entry ? application->entry->iconName : QString();
    }
    return windows;
}

QList<RunningWindowOwner> WlrToplevelServer::runningWindowOwners() {
    QMutexLocker lock(&d->mutex);
    QList<RunningWindowOwner> owners;
    if (!d->roundTrip()) return owners;
    for (const Private::Toplevel *toplevel : d->frontFirst())
        if (!toplevel->current.appId.isEmpty())
            owners.append({toplevel->number, 0, {}, {}, toplevel->current.appId});
    return owners;
}

bool WlrToplevelServer::activateWindow(quint32 windowId) {
    QMutexLocker lock(&d->mutex);
    d->readPending();
    Private::Toplevel *toplevel = d->find(windowId);
    if (!toplevel || !d->seat || !d->isUsable()) return false;
    if (toplevel->current.minimised) zwlr_foreign_toplevel_handle_v1_unset_minimized(toplevel->handle);
    zwlr_foreign_toplevel_handle_v1_activate(toplevel->handle, d->seat);
    return wl_display_flush(d->display) >= 0;
}

std::optional<quint32> WlrToplevelServer::activeWindow() {
    QMutexLocker lock(&d->mutex);
    d->readPending();
    if (!d->isUsable() || !d->manager) return std::nullopt;
    for (const auto &toplevel : d->toplevels)
        if (toplevel->announced && toplevel->current.activated) return toplevel->number;
    return std::nullopt;
}
