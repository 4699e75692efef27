/*
 * Lists and activates the top-level windows an EWMH window manager manages, over the platform's
 * X11 connection. readClients does the work: it takes _NET_CLIENT_LIST_STACKING front first, sends
 * every property, geometry and translate request for all windows before collecting any reply, and
 * turns the answers into ClientWindow records. onScreenWindows keeps the visible ones on the
 * current desktop, names their owners through the installed-application matcher and scales frames
 * to logical pixels; runningWindowOwners and activationFacts reuse the same scan. Without a
 * display the public methods give nothing, false or bare facts.
 */
#include "X11WindowServer.h"

#include "Platform/InstalledApplicationMatcher.h"
#include "Platform/X11Connection.h"
#include "Platform/X11TextProperty.h"

#include <QGuiApplication>
#include <QHash>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

// Everything the server needs of one managed window, read in one round trip for all windows.
struct ClientWindow {
    xcb_window_t id = XCB_NONE;
    std::optional<quint32> pid;
    std::optional<QString> title;
    QString wmClassName;
    QString wmClassClass;
    bool ordinary = true; // normal or dialog
    bool hidden = false;
    bool onCurrentDesktop = true;
    // From _NET_WM_WINDOW_OPACITY, scaled to 0…1; empty when the window sets no opacity.
    std::optional<double> alpha;
    // Takes in the border and the window manager's frame extents, not only the client area.
    QRectF frame; // root coordinates, device pixels
};

// Pending requests for one window; readClients collects every one of them in turn.
struct ClientCookies {
    xcb_get_property_cookie_t pid, netName, wmName, wmClass, type, state, desktop, opacity, extents;
    xcb_get_geometry_cookie_t geometry;
    xcb_translate_coordinates_cookie_t origin;
};

xcb_get_property_cookie_t ask(xcb_connection_t *c, xcb_window_t window, xcb_atom_t atom) {
    // Any type, up to 4096 32-bit units from the start of the value.
    return xcb_get_property(c, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
}

// Replies take their errors along (a window may close mid-scan), so none reach Qt's error log.
template <typename Reply, typename Cookie, typename Function>
std::unique_ptr<Reply, decltype(&std::free)> collect(xcb_connection_t *c, Cookie cookie, Function function) {
    xcb_generic_error_t *error = nullptr;
    Reply *reply = function(c, cookie, &error);
    // The error is dropped: a failed request yields a null reply, which every caller treats as an
    // absent property.
    std::free(error);
    return std::unique_ptr<Reply, decltype(&std::free)>(reply, &std::free);
}

PropertyReply answer(xcb_connection_t *c, xcb_get_property_cookie_t cookie) {
    return collect<xcb_get_property_reply_t>(c, cookie, xcb_get_property_reply);
}

// Only format-32 data counts; the value length is in bytes, so dividing by 4 gives the item count,
// e.g. 12 bytes give three values.
std::vector<quint32> cardinals(const PropertyReply &reply) {
    if (!reply || reply->format != 32) return {};
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    return std::vector<quint32>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

std::optional<quint32> cardinal(const PropertyReply &reply) {
    const std::vector<quint32> values = cardinals(reply);
    if (values.empty()) return std::nullopt;
    return values.front();
}

QByteArray bytes(const PropertyReply &reply) {
    if (!reply || reply->format != 8) return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// The texts of an ICCCM text property; nothing when the window has no such property.
std::optional<QStringList> texts(const PropertyReply &reply, const X11TextProperty &decoder) {
    // Type NONE is how the server reports a missing property, kept apart from a present one that
    // decodes to no texts.
    if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8) return std::nullopt;
    return decoder.decode(reply->type, reply->format, bytes(reply));
}

std::optional<QString> text(const PropertyReply &reply, const X11TextProperty &decoder) {
    const std::optional<QStringList> list = texts(reply, decoder);
    if (!list) return std::nullopt;
    // An empty list gives an empty string, not nothing, so an existing but empty property still
    // counts as present.
    return list->value(0);
}

} // namespace

struct X11WindowServer::Private {
    X11Connection x11;
    // Declared after x11, so it is built on the opened connection; without a display it gets a
    // null connection and interns no atoms.
    X11TextProperty textProperty{x11.get()};
    xcb_atom_t opacityAtom = XCB_ATOM_NONE;
    double pixelRatio = 1.0;

    std::optional<std::vector<xcb_window_t>> clientsFrontFirst();
    // The windows `window` is transient for, nearest first (a dialog's parent, its parent …).
    QList<quint32> transientOwners(xcb_window_t window);
    // ICCCM: a window whose WM_HINTS say input false does not take the focus; no hint means it does.
    bool takesFocus(xcb_window_t window);
    std::optional<QList<ClientWindow>> readClients();
    bool isOrdinary(const std::vector<quint32> &types);
    InstalledApplicationMatcher installed;
};

std::optional<std::vector<xcb_window_t>> X11WindowServer::Private::clientsFrontFirst() {
    xcb_ewmh_connection_t *ewmh = x11.ewmh();
    xcb_ewmh_get_windows_reply_t list;
    // Fails when the window manager publishes no _NET_CLIENT_LIST_STACKING; callers then report no
    // list at all.
    if (!xcb_ewmh_get_client_list_stacking_reply(
            ewmh, xcb_ewmh_get_client_list_stacking(ewmh, x11.screenNumber()), &list, nullptr))
        return std::nullopt;
    // Copied before the wipe, which frees the reply the window ids point into.
    std::vector<xcb_window_t> windows(list.windows, list.windows + list.windows_len);
    xcb_ewmh_get_windows_reply_wipe(&list);
    std::reverse(windows.begin(), windows.end()); // the stacking list runs bottom to top
    return windows;
}

QList<quint32> X11WindowServer::Private::transientOwners(xcb_window_t window) {
    QList<quint32> owners;
    xcb_connection_t *c = x11.get();
    // A few levels at most: a chain that loops or runs on is a client's mistake.
    for (int depth = 0; depth < 8; ++depth) {
        const std::optional<quint32> owner = cardinal(answer(c, ask(c, window, XCB_ATOM_WM_TRANSIENT_FOR)));
        // Stops at no owner, at the root, or at a window already seen: a loop between A and B
        // started from A yields [B, A] and ends.
        if (!owner || *owner == XCB_NONE || *owner == x11.root() || owners.contains(*owner)) break;
        owners.append(*owner);
        window = *owner;
    }
    return owners;
}

bool X11WindowServer::Private::takesFocus(xcb_window_t window) {
    xcb_connection_t *c = x11.get();
    const std::vector<quint32> hints = cardinals(answer(c, ask(c, window, XCB_ATOM_WM_HINTS)));
    constexpr quint32 inputHint = 1;
    // WM_HINTS starts with a flags word and the input field; fewer than two words or no InputHint
    // flag means focus is taken, otherwise the input field decides: {1, 0} gives false, {1, 1}
    // true.
    return hints.size() < 2 || !(hints[0] & inputHint) || hints[1] != 0;
}

// EWMH lists window types in the client's order of preference; the first standard one decides.
bool X11WindowServer::Private::isOrdinary(const std::vector<quint32> &types) {
    xcb_ewmh_connection_t *e = x11.ewmh();
    const xcb_atom_t others[] = {e->_NET_WM_WINDOW_TYPE_DESKTOP,       e->_NET_WM_WINDOW_TYPE_DOCK,
                                 e->_NET_WM_WINDOW_TYPE_TOOLBAR,       e->_NET_WM_WINDOW_TYPE_MENU,
                                 e->_NET_WM_WINDOW_TYPE_UTILITY,       e->_NET_WM_WINDOW_TYPE_SPLASH,
                                 e->_NET_WM_WINDOW_TYPE_DROPDOWN_MENU, e->_NET_WM_WINDOW_TYPE_POPUP_MENU,
                                 e->_NET_WM_WINDOW_TYPE_TOOLTIP,       e->_NET_WM_WINDOW_TYPE_NOTIFICATION,
                                 e->_NET_WM_WINDOW_TYPE_COMBO,         e->_NET_WM_WINDOW_TYPE_DND};
    // Unknown types are skipped: an unlisted atom followed by DIALOG is ordinary, DOCK followed by
    // NORMAL is not.
    for (const quint32 type : types) {
        if (type == e->_NET_WM_WINDOW_TYPE_NORMAL || type == e->_NET_WM_WINDOW_TYPE_DIALOG) return true;
        if (std::find(std::begin(others), std::end(others), type) != std::end(others)) return false;
    }
    return true; // no type: a normal window (or a dialog when transient)
}

std::optional<QList<ClientWindow>> X11WindowServer::Private::readClients() {
    if (!x11.isValid()) return std::nullopt;
    const std::optional<std::vector<xcb_window_t>> ids = clientsFrontFirst();
    if (!ids) return std::nullopt;
    xcb_connection_t *c = x11.get();
    xcb_ewmh_connection_t *e = x11.ewmh();
    uint32_t currentDesktop = 0;
    // Without a known current desktop every window counts as on it.
    const bool knowsDesktop = xcb_ewmh_get_current_desktop_reply(
        e, xcb_ewmh_get_current_desktop(e, x11.screenNumber()), &currentDesktop, nullptr);

    // Ask everything first, then collect: one round trip whatever the number of windows.
    std::vector<ClientCookies> cookies;
    cookies.reserve(ids->size());
    for (const xcb_window_t id : *ids) {
        // Eleven requests per window, all queued before the first reply is read.
        cookies.push_back(
            {ask(c, id, e->_NET_WM_PID), ask(c, id, e->_NET_WM_NAME), ask(c, id, XCB_ATOM_WM_NAME),
             ask(c, id, XCB_ATOM_WM_CLASS), ask(c, id, e->_NET_WM_WINDOW_TYPE), ask(c, id, e->_NET_WM_STATE),
             ask(c, id, e->_NET_WM_DESKTOP), ask(c, id, opacityAtom), ask(c, id, e->_NET_FRAME_EXTENTS),
             xcb_get_geometry(c, id), xcb_translate_coordinates(c, id, x11.root(), 0, 0)});
    }

    QList<ClientWindow> clients;
    clients.reserve(qsizetype(ids->size()));
    for (size_t i = 0; i < ids->size(); ++i) {
        const ClientCookies &k = cookies[i];
        ClientWindow client;
        client.id = (*ids)[i];
        client.pid = cardinal(answer(c, k.pid));
        // _NET_WM_NAME is UTF-8 by definition, whatever type a client gives it.
        const PropertyReply netName = answer(c, k.netName);
        if (netName && netName->type != XCB_ATOM_NONE && netName->format == 8)
            client.title = QString::fromUtf8(bytes(netName));
        std::optional<QString> wmName = text(answer(c, k.wmName), textProperty);
        // WM_NAME is only the fallback, used when _NET_WM_NAME is absent, not format 8, or empty.
        if ((!client.title || client.title->isEmpty()) && wmName) client.title = wmName;
        const QStringList wmClass = texts(answer(c, k.wmClass), textProperty).value_or(QStringList());
        client.wmClassName = wmClass.value(0);
        // WM_CLASS holds two NUL-separated texts, instance name then class; a missing part becomes
        // an empty string.
        client.wmClassClass = wmClass.value(1);
        client.ordinary = isOrdinary(cardinals(answer(c, k.type)));
        const std::vector<quint32> states = cardinals(answer(c, k.state));
        const auto hasState = [&](xcb_atom_t state) {
            return std::find(states.begin(), states.end(), state) != states.end();
        };
        client.hidden = hasState(e->_NET_WM_STATE_HIDDEN);
        const std::optional<quint32> desktop = cardinal(answer(c, k.desktop));
        client.onCurrentDesktop = !knowsDesktop || !desktop || *desktop == currentDesktop ||
                                  *desktop == 0xFFFFFFFF || hasState(e->_NET_WM_STATE_STICKY);
        if (const std::optional<quint32> opacity = cardinal(answer(c, k.opacity)))
            client.alpha = double(*opacity) / 0xFFFFFFFFu;
        std::vector<quint32> extents = cardinals(answer(c, k.extents)); // left, right, top, bottom
        // Pads missing extents with 0, so a window given no frame keeps its own size.
        extents.resize(4, 0);
        const auto geometry = collect<xcb_get_geometry_reply_t>(c, k.geometry, xcb_get_geometry_reply);
        const auto origin =
            collect<xcb_translate_coordinates_reply_t>(c, k.origin, xcb_translate_coordinates_reply);
        if (geometry && origin) {
            const double border = geometry->border_width;
            // Translating (0, 0) gives the inside of the border in root coordinates, from which
            // border and left/top extents are subtracted: origin (100, 50), border 0, extents {4,
            // 4, 30, 4}, size 800×600 give frame (96, 20, 808, 634).
            client.frame = QRectF(origin->dst_x - border - extents[0], origin->dst_y - border - extents[2],
                                  geometry->width + 2 * border + extents[0] + extents[1],
                                  geometry->height + 2 * border + extents[2] + extents[3]);
        }
        clients.append(client);
    }
    return clients;
}

X11WindowServer::X11WindowServer() : d(std::make_unique<Private>()) {
    if (d->x11.isValid()) d->opacityAtom = d->x11.atom("_NET_WM_WINDOW_OPACITY");
    // Without a Qt GUI application the ratio stays 1, so frames are taken as logical pixels.
    if (qGuiApp) d->pixelRatio = qGuiApp->devicePixelRatio();
}

X11WindowServer::~X11WindowServer() = default;

bool X11WindowServer::canListWindows() {
    // True only when a window manager publishes the stacking client list; costs a round trip.
    return d->x11.isValid() && d->clientsFrontFirst().has_value();
}

std::optional<QList<ServerWindow>> X11WindowServer::onScreenWindows() {
    const std::optional<QList<ClientWindow>> clients = d->readClients();
    if (!clients) return std::nullopt;
    // Owners are named as running applications are: desktop entry, else WM_CLASS, else process name.
    QList<RunningWindowOwner> owners;
    for (const ClientWindow &client : *clients) {
        // Only visible windows with a PID on the current desktop are matched, the same set that is
        // listed below.
        if (client.pid && !client.hidden && client.onCurrentDesktop)
            owners.append({client.id, qint64(*client.pid), client.wmClassName, client.wmClassClass, {}});
    }
    QHash<qint64, RunningApplication> applications;
    if (!owners.isEmpty()) {
        // Keyed by PID, so windows of one process share one application; a later result for the
        // same PID replaces an earlier one.
        for (const RunningApplication &application : d->installed.get()->match(owners))
            applications.insert(application.pid, application);
    }

    QList<ServerWindow> windows;
    for (const ClientWindow &client : *clients) {
        if (client.hidden || !client.onCurrentDesktop) continue;
        ServerWindow window;
        window.number = client.id;
        if (client.pid) window.ownerPID = qint32(*client.pid);
        // Layer 0 for normal and dialog windows, 1 for every other type.
        window.layer = client.ordinary ? 0 : 1;
        if (const auto application = applications.constFind(client.pid.value_or(0));
            application != applications.cend()) {
            window.ownerName = application->name;
            window.ownerIconName = application->entry ? application->entry->iconName : QString();
        } else {
            // Unmatched windows fall back to their WM_CLASS class, which may be empty.
            window.ownerName = client.wmClassClass;
        }
        window.title = client.title;
        window.alpha = client.alpha;
        const QRectF &f = client.frame;
        const double r = d->pixelRatio;
        // Device to logical pixels: with ratio 2 the frame (96, 20, 808, 634) becomes (48, 10,
        // 404, 317).
        window.bounds = QRectF(f.x() / r, f.y() / r, f.width() / r, f.height() / r);
        windows.append(window);
    }
    return windows;
}

QList<RunningWindowOwner> X11WindowServer::runningWindowOwners() {
    QList<RunningWindowOwner> owners;
    // Unlike onScreenWindows, hidden windows and those on other desktops count here; a failed scan
    // gives an empty list.
    for (const ClientWindow &client : d->readClients().value_or(QList<ClientWindow>())) {
        if (client.ordinary && client.pid)
            owners.append({client.id, qint64(*client.pid), client.wmClassName, client.wmClassClass, {}});
    }
    return owners;
}

std::optional<quint32> X11WindowServer::activeWindow() {
    if (!d->x11.isValid()) return std::nullopt;
    xcb_ewmh_connection_t *ewmh = d->x11.ewmh();
    xcb_window_t active = XCB_NONE;
    if (!xcb_ewmh_get_active_window_reply(ewmh, xcb_ewmh_get_active_window(ewmh, d->x11.screenNumber()),
                                          &active, nullptr))
        return std::nullopt;
    return active;
}

ActivationFacts X11WindowServer::activationFacts(quint32 requested) {
    ActivationFacts facts;
    facts.activeWindow = activeWindow();
    if (!d->x11.isValid()) return facts;
    if (facts.activeWindow && *facts.activeWindow != XCB_NONE)
        facts.activeOwners = d->transientOwners(*facts.activeWindow);
    facts.takesFocus = d->takesFocus(requested);
    // A window that takes focus is judged by the active window alone, so the full scan is skipped.
    if (facts.takesFocus) return facts;
    // Only raised, never focused: whether it came up is the stacking order's to say.
    for (const ClientWindow &client : d->readClients().value_or(QList<ClientWindow>())) {
        // The list runs front first, so the first ordinary, visible window on this desktop is the
        // top one.
        if (!client.ordinary || client.hidden || !client.onCurrentDesktop) continue;
        facts.topWindow = client.id;
        facts.topOwners = d->transientOwners(client.id);
        break;
    }
    return facts;
}

bool X11WindowServer::activateWindow(quint32 windowId) {
    if (!d->x11.isValid()) return false;
    const std::optional<std::vector<xcb_window_t>> clients = d->clientsFrontFirst();
    // Only windows the manager lists may be activated; any other id returns false without a
    // request.
    if (!clients || std::find(clients->begin(), clients->end(), windowId) == clients->end()) return false;
    // Source indication 2: a pager or task switcher acting for the user, which window managers obey.
    xcb_ewmh_request_change_active_window(d->x11.ewmh(), d->x11.screenNumber(), windowId,
                                          XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, d->x11.timestamp(), XCB_NONE);
    // True means only that the request was sent, not that the window manager acted on it.
    xcb_flush(d->x11.get());
    return true;
}
