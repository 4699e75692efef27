/*
 * Lists and activates windows on KDE Plasma through KWin's Wayland window-management and
 * virtual-desktop protocols. Private binds both globals from the registry and keeps one Window per
 * window KWin announces and one Desktop per virtual desktop, and the protocol listeners update
 * these records as events arrive on the connection. The public calls lock the connection's mutex,
 * bring the state up to date and read it; both window lists come front first in KWin's stacking
 * order, and owner names are added from the installed desktop entries after the lock is released.
 * When KWin grants no window-management interface, running owners come from processes instead.
 */
#include "KWinWindowServer.h"

#include "Platform/InstalledApplicationMatcher.h"
#include "Platform/ProcessApplicationsServer.h"
#include "Platform/WaylandConnection.h"

#include <QRect>
#include <QSet>

#include <plasma-virtual-desktop-client.h>
#include <plasma-window-management-client.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// Version 13 announces windows by uuid; 16 is the newest this program was built against.
constexpr uint32_t oldestVersion = 13;
constexpr uint32_t newestVersion = 16;
} // namespace

// Window and Desktop records are held through unique_ptr, so their addresses, handed to libwayland
// as listener data, stay fixed while the vectors grow and shrink.
struct KWinWindowServer::Private {
    // One window announced by KWin; its address is the listener data of its handle, and `number`
    // is the id callers see.
    struct Window {
        Private *server = nullptr;
        org_kde_plasma_window *handle = nullptr;
        quint32 number = 0;     // this program's own, as on wlroots
        quint32 internalId = 0; // KWin's, used by the id stacking order
        QString uuid;
        QString title;
        QString appId;
        quint32 pid = 0;
        uint32_t state = 0;     // org_kde_plasma_window_management state flags
        QRect geometry;         // null until KWin tells
        QSet<QString> desktops; // the virtual desktops it is on; none: all of them
        bool announced = false; // the initial state has come

        bool has(uint32_t flag) const { return (state & flag) != 0; }
        // The window counts as present when the current desktop is unknown, when KWin has put it
        // on no particular desktop, when that desktop is among its own, or when it is flagged for
        // all desktops.
        bool isOnDesktop(const QString &desktop) const {
            return desktop.isEmpty() || desktops.isEmpty() || desktops.contains(desktop) ||
                   has(ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ON_ALL_DESKTOPS);
        }
        // Windows flagged SKIPTASKBAR are left out of frontFirst, and so out of both window lists.
        bool isTaskbarWindow() const { return !has(ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_SKIPTASKBAR); }
    };

    // One virtual desktop; `server` lets its listener write activation into currentDesktop.
    struct Desktop {
        Private *server = nullptr;
        org_kde_plasma_virtual_desktop *handle = nullptr;
        QString id;
    };

    std::unique_ptr<WaylandConnection> connection;
    org_kde_plasma_window_management *manager = nullptr;
    org_kde_plasma_virtual_desktop_management *desktopManager = nullptr;
    std::vector<std::unique_ptr<Desktop>> desktops;
    QString currentDesktop; // empty while unknown: then every desktop counts as current
    std::vector<std::unique_ptr<Window>> windows;
    // KWin's stacking order, bottom first, by uuid or by internal id: whichever came last.
    QStringList stackingUuids;
    std::vector<quint32> stackingIds;
    // Each new window takes the next number, so a closed window's number is not handed to the
    // window that follows it.
    quint32 nextNumber = 1;
    InstalledApplicationMatcher installed;
    ProcessApplicationsServer processes; // the running applications while KWin grants no list

    ~Private();
    void bindGlobal(wl_registry *registry, uint32_t name, const char *interface, uint32_t version);
    void addWindow(org_kde_plasma_window *handle, quint32 internalId, const QString &uuid);
    qsizetype stackingPosition(const Window &window) const;
    std::vector<const Window *> frontFirst() const;
    Window *find(quint32 number) const;
    // Only the number, pid and app id are known here; the other two fields stay empty.
    RunningWindowOwner owner(const Window &window) const {
        return {window.number, qint64(window.pid), {}, {}, window.appId};
    }

    static const org_kde_plasma_window_management_listener managerListener;
    static const org_kde_plasma_window_listener windowListener;
    static const org_kde_plasma_virtual_desktop_management_listener desktopManagerListener;
    static const org_kde_plasma_virtual_desktop_listener desktopListener;
};

// Runs for each global the registry announces, binding the first window-management global of
// version 13 or later and the first virtual-desktop management global; later duplicates are
// ignored.
void KWinWindowServer::Private::bindGlobal(wl_registry *registry, uint32_t name, const char *interface,
                                           uint32_t version) {
    // The version bound is the smaller of the offered one and newestVersion: an offer of 17 is
    // bound as 16 and an offer of 14 as 14, while an offer of 12 is never bound.
    if (!manager && version >= oldestVersion &&
        std::strcmp(interface, org_kde_plasma_window_management_interface.name) == 0) {
        manager = static_cast<org_kde_plasma_window_management *>(wl_registry_bind(
            registry, name, &org_kde_plasma_window_management_interface, std::min(version, newestVersion)));
        // The listener goes on as soon as the object is bound, so no event for it is dispatched
        // without one.
        org_kde_plasma_window_management_add_listener(manager, &managerListener, this);
    } else if (!desktopManager &&
               std::strcmp(interface, org_kde_plasma_virtual_desktop_management_interface.name) == 0) {
        desktopManager = static_cast<org_kde_plasma_virtual_desktop_management *>(
            wl_registry_bind(registry, name, &org_kde_plasma_virtual_desktop_management_interface, 1));
        org_kde_plasma_virtual_desktop_management_add_listener(desktopManager, &desktopManagerListener, this);
    }
}

// Records a window before any of its properties arrive; the listener then fills in title, app id,
// state and the rest, and initial_state sets `announced`, which find and frontFirst wait for.
void KWinWindowServer::Private::addWindow(org_kde_plasma_window *handle, quint32 internalId,
                                          const QString &uuid) {
    auto window = std::make_unique<Window>();
    window->server = this;
    window->handle = handle;
    window->number = nextNumber++;
    window->internalId = internalId;
    window->uuid = uuid;
    org_kde_plasma_window_add_listener(handle, &windowListener, window.get());
    windows.push_back(std::move(window));
}

// Every listener slot is filled, including the events this program ignores, because libwayland
// calls whichever handler matches an incoming event.
const org_kde_plasma_window_management_listener KWinWindowServer::Private::managerListener = {
    .show_desktop_changed = [](void *, org_kde_plasma_window_management *, uint32_t) {},
    // Announced again as window_with_uuid from version 13 on.
    .window = [](void *, org_kde_plasma_window_management *, uint32_t) {},
    .stacking_order_changed =
        [](void *data, org_kde_plasma_window_management *, wl_array *ids) {
            auto *d = static_cast<Private *>(data);
            const auto *values = static_cast<const uint32_t *>(ids->data);
            // The array holds uint32 ids bottom first and its size is in bytes, so 12 bytes give
            // three ids; clearing the uuid order makes stackingPosition use this newer list.
            d->stackingIds.assign(values, values + ids->size / sizeof(uint32_t));
            d->stackingUuids.clear();
        },
    .stacking_order_uuid_changed =
        [](void *data, org_kde_plasma_window_management *, const char *uuids) {
            auto *d = static_cast<Private *>(data);
            // Uuids arrive joined by ';'; "a;b;" gives [a, b], since empty parts are skipped.
            d->stackingUuids = QString::fromUtf8(uuids).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            d->stackingIds.clear();
        },
    .window_with_uuid =
        [](void *data, org_kde_plasma_window_management *manager, uint32_t id, const char *uuid) {
            // KWin's numeric id is stored next to the uuid so the id stacking order can still
            // place the window.
            static_cast<Private *>(data)->addWindow(
                org_kde_plasma_window_management_get_window_by_uuid(manager, uuid), id,
                QString::fromUtf8(uuid));
        },
};

const org_kde_plasma_window_listener KWinWindowServer::Private::windowListener = {
    .title_changed = [](void *data, org_kde_plasma_window *,
                        const char *title) { static_cast<Window *>(data)->title = QString::fromUtf8(title); },
    .app_id_changed =
        [](void *data, org_kde_plasma_window *, const char *appId) {
            static_cast<Window *>(data)->appId = QString::fromUtf8(appId);
        },
    .state_changed = [](void *data, org_kde_plasma_window *,
                        uint32_t flags) { static_cast<Window *>(data)->state = flags; },
    .virtual_desktop_changed = [](void *, org_kde_plasma_window *, int32_t) {},
    .themed_icon_name_changed = [](void *, org_kde_plasma_window *, const char *) {},
    .unmapped =
        [](void *data, org_kde_plasma_window *handle) {
            // The proxy is destroyed and the record erased, which frees `window`; from then on
            // find and frontFirst no longer see it.
            auto *window = static_cast<Window *>(data);
            auto &list = window->server->windows;
            org_kde_plasma_window_destroy(handle);
            list.erase(std::find_if(list.begin(), list.end(),
                                    [window](const auto &entry) { return entry.get() == window; }));
        },
    .initial_state = [](void *data,
                        org_kde_plasma_window *) { static_cast<Window *>(data)->announced = true; },
    .parent_window = [](void *, org_kde_plasma_window *, org_kde_plasma_window *) {},
    .geometry =
        [](void *data, org_kde_plasma_window *, int32_t x, int32_t y, uint32_t width, uint32_t height) {
            // KWin sends width and height unsigned, while QRect takes ints.
            static_cast<Window *>(data)->geometry = QRect(x, y, int(width), int(height));
        },
    .icon_changed = [](void *, org_kde_plasma_window *) {},
    .pid_changed = [](void *data, org_kde_plasma_window *,
                      uint32_t pid) { static_cast<Window *>(data)->pid = pid; },
    .virtual_desktop_entered =
        [](void *data, org_kde_plasma_window *, const char *id) {
            // Entering and leaving desktops is tracked one id at a time; an empty set means the
            // window is not bound to any desktop.
            static_cast<Window *>(data)->desktops.insert(QString::fromUtf8(id));
        },
    .virtual_desktop_left =
        [](void *data, org_kde_plasma_window *, const char *id) {
            static_cast<Window *>(data)->desktops.remove(QString::fromUtf8(id));
        },
    .application_menu = [](void *, org_kde_plasma_window *, const char *, const char *) {},
    .activity_entered = [](void *, org_kde_plasma_window *, const char *) {},
    .activity_left = [](void *, org_kde_plasma_window *, const char *) {},
    .resource_name_changed = [](void *, org_kde_plasma_window *, const char *) {},
};

const org_kde_plasma_virtual_desktop_management_listener KWinWindowServer::Private::desktopManagerListener = {
    .desktop_created =
        [](void *data, org_kde_plasma_virtual_desktop_management *manager, const char *id, uint32_t) {
            // Each desktop gets its own proxy and listener so that its activation can be followed;
            // removal is handled by that desktop's own `removed` event rather than by
            // desktop_removed.
            auto *d = static_cast<Private *>(data);
            auto desktop = std::make_unique<Desktop>();
            desktop->server = d;
            desktop->handle = org_kde_plasma_virtual_desktop_management_get_virtual_desktop(manager, id);
            desktop->id = QString::fromUtf8(id);
            org_kde_plasma_virtual_desktop_add_listener(desktop->handle, &desktopListener, desktop.get());
            d->desktops.push_back(std::move(desktop));
        },
    .desktop_removed = [](void *, org_kde_plasma_virtual_desktop_management *, const char *) {},
    .done = [](void *, org_kde_plasma_virtual_desktop_management *) {},
    .rows = [](void *, org_kde_plasma_virtual_desktop_management *, uint32_t) {},
};

const org_kde_plasma_virtual_desktop_listener KWinWindowServer::Private::desktopListener = {
    .desktop_id = [](void *, org_kde_plasma_virtual_desktop *, const char *) {},
    .name = [](void *, org_kde_plasma_virtual_desktop *, const char *) {},
    .activated =
        [](void *data, org_kde_plasma_virtual_desktop *) {
            auto *desktop = static_cast<Desktop *>(data);
            // The last desktop activated becomes current.
            desktop->server->currentDesktop = desktop->id;
        },
    .deactivated =
        [](void *data, org_kde_plasma_virtual_desktop *) {
            auto *desktop = static_cast<Desktop *>(data);
            // The current desktop is cleared only if it is still this one: when desktop 2's
            // activation arrives before desktop 1's deactivation, desktop 2 stays current.
            if (desktop->server->currentDesktop == desktop->id) desktop->server->currentDesktop.clear();
        },
    .done = [](void *, org_kde_plasma_virtual_desktop *) {},
    .removed =
        [](void *data, org_kde_plasma_virtual_desktop *handle) {
            auto *desktop = static_cast<Desktop *>(data);
            Private *d = desktop->server;
            // A removed current desktop leaves the current one unknown, which makes isOnDesktop
            // accept every window until another desktop is activated.
            if (d->currentDesktop == desktop->id) d->currentDesktop.clear();
            org_kde_plasma_virtual_desktop_destroy(handle);
            d->desktops.erase(std::find_if(d->desktops.begin(), d->desktops.end(),
                                           [desktop](const auto &entry) { return entry.get() == desktop; }));
        },
};

KWinWindowServer::Private::~Private() {
    // Proxies are destroyed only while the display is still open: windows before their manager,
    // desktops before theirs. The connection member is destroyed only after this body has run.
    if (!connection || !connection->display()) return;
    for (const auto &window : windows)
        org_kde_plasma_window_destroy(window->handle);
    if (manager) org_kde_plasma_window_management_destroy(manager);
    for (const auto &desktop : desktops)
        org_kde_plasma_virtual_desktop_destroy(desktop->handle);
    if (desktopManager) org_kde_plasma_virtual_desktop_management_destroy(desktopManager);
}

// Where the window stands in KWin's stacking order, bottom first; past the end when KWin has not
// placed it yet (a window just mapped goes on top).
qsizetype KWinWindowServer::Private::stackingPosition(const Window &window) const {
    // The uuid order is used when present, otherwise the id order. With uuids [a, b, c] a window
    // with uuid d gets 3 and so sorts in front of all three; with both lists empty every window
    // gets 0.
    if (!stackingUuids.isEmpty()) {
        const qsizetype position = stackingUuids.indexOf(window.uuid);
        return position < 0 ? stackingUuids.size() : position;
    }
    const auto found = std::find(stackingIds.begin(), stackingIds.end(), window.internalId);
    return qsizetype(found - stackingIds.begin());
}

std::vector<const KWinWindowServer::Private::Window *> KWinWindowServer::Private::frontFirst() const {
    std::vector<std::pair<qsizetype, const Window *>> list;
    for (const auto &window : windows)
        if (window->announced && window->isTaskbarWindow())
            list.emplace_back(stackingPosition(*window), window.get());
    // A higher position comes first; ties, such as several windows not yet placed, put the higher
    // number first, so windows 4 and 7 both past the end come out as 7, then 4.
    std::sort(list.begin(), list.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second->number > b.second->number;
    });
    std::vector<const Window *> ordered;
    for (const auto &entry : list)
        ordered.push_back(entry.second);
    return ordered;
}

KWinWindowServer::Private::Window *KWinWindowServer::Private::find(quint32 number) const {
    for (const auto &window : windows)
        if (window->number == number && window->announced) return window.get();
    return nullptr;
}

KWinWindowServer::KWinWindowServer() : d(std::make_unique<Private>()) {
    // The callback keeps a plain pointer to Private, which owns the connection that calls it.
    d->connection = std::make_unique<WaylandConnection>(
        [d = d.get()](wl_registry *registry, uint32_t name, const char *interface, uint32_t version) {
            d->bindGlobal(registry, name, interface, version);
        });
    // The windows KWin announces, and each one's initial state, arrive in their own time.
    d->connection->watch();
}

KWinWindowServer::~KWinWindowServer() = default;

bool KWinWindowServer::canListWindows() {
    // True while the interface is bound, or before the first answer; false once caught up with no
    // manager, as when KWin has not granted the interface.
    QMutexLocker lock(&d->connection->mutex);
    // Before KWin's first answer nothing is known yet: the first scan tells.
    return d->connection->isUsable() && (d->manager || !d->connection->hasCaughtUp());
}

std::optional<QList<ServerWindow>> KWinWindowServer::onScreenWindows() {
    QMutexLocker lock(&d->connection->mutex);
    // Without an up-to-date connection or a bound manager there is no list to give, which is not
    // the same as an empty one.
    if (!d->connection->catchUp() || !d->manager) return std::nullopt;
    QList<ServerWindow> windows;
    QList<RunningWindowOwner> owners;
    for (const Private::Window *window : d->frontFirst()) {
        // Minimized windows and windows on other virtual desktops are skipped, so only windows
        // that could be on screen remain.
        if (window->has(ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_MINIMIZED) ||
            !window->isOnDesktop(d->currentDesktop))
            continue;
        ServerWindow entry;
        entry.number = window->number;
        // A pid of 0 means KWin gave none, and ownerPID then keeps its default.
        if (window->pid) entry.ownerPID = qint32(window->pid);
        entry.appId = window->appId;
        entry.layer = 0; // panels, the desktop and other shell surfaces skip the task bar
        entry.title = window->title;
        entry.bounds = QRectF(window->geometry);
        windows.append(entry);
        owners.append(d->owner(*window));
    }
    lock.unlock();
    // Naming may scan desktop entries, so it runs after the Wayland lock is released; the matcher
    // guards itself with its own mutex.
    d->installed.nameOwners(windows, owners);
    return windows;
}

QList<RunningWindowOwner> KWinWindowServer::runningWindowOwners() {
    QMutexLocker lock(&d->connection->mutex);
    QList<RunningWindowOwner> owners;
    // catchUp runs before the manager test, because the manager is bound only once the registry's
    // answer has been read.
    const bool current = d->connection->catchUp();
    if (!d->manager) {
        lock.unlock();
        // Without KWin's window list, owners come from running processes; the connection lock is
        // released first.
        return d->processes.runningWindowOwners();
    }
    if (!current) return owners;
    for (const Private::Window *window : d->frontFirst())
        if (window->pid || !window->appId.isEmpty()) owners.append(d->owner(*window));
    return owners;
}

bool KWinWindowServer::activateWindow(quint32 windowId) {
    QMutexLocker lock(&d->connection->mutex);
    // Pending events are read first, so a window that has just closed is no longer found.
    d->connection->readPending();
    Private::Window *window = d->find(windowId);
    if (!window || !d->connection->isUsable()) return false;
    // The mask names both ACTIVE and MINIMIZED while the value sets only ACTIVE, so a minimized
    // window is restored as it is raised.
    org_kde_plasma_window_set_state(window->handle,
                                    ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE |
                                        ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_MINIMIZED,
                                    ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE);
    // True means the request was flushed to KWin, not that KWin carried it out.
    return wl_display_flush(d->connection->display()) >= 0;
}

std::optional<quint32> KWinWindowServer::activeWindow() {
    QMutexLocker lock(&d->connection->mutex);
    d->connection->readPending();
    if (!d->connection->isUsable() || !d->manager) return std::nullopt;
    // Unlike the lists, this search includes windows that skip the task bar, and it returns the
    // first announced window flagged ACTIVE.
    for (const auto &window : d->windows)
        if (window->announced && window->has(ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE))
            return window->number;
    return std::nullopt;
}
