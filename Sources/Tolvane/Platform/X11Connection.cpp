/*
 * Provides an xcb connection with EWMH atoms and the root window of the display's screen. It uses
 * Qt's own connection when Qt runs on X11, and otherwise opens one of its own. sharedWithQt
 * records which case applies, so only an own connection is ever disconnected, and only a shared
 * one can supply Qt's user time stamp. If the connection or the EWMH atom setup fails,
 * `connection` is left null.
 */
#include "X11Connection.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <cstdlib>
#include <cstring>

X11Connection::X11Connection() {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection()) {
        connection = x11->connection();
        sharedWithQt = true;
        char *host = nullptr;
        int display = 0;
        // Qt's connection does not give the screen number, so it is parsed from $DISPLAY; the host
        // string is freed.
        if (xcb_parse_display(nullptr, &host, &display, &screen)) std::free(host);
    } else {
        connection = xcb_connect(nullptr, &screen);
        // xcb_connect returns a connection object even on failure, and that object still has to be
        // disconnected.
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            connection = nullptr;
            return;
        }
    }
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps to the numbered screen but stops at the last one. For example, screen 2 on a display
    // with a single screen uses that single screen.
    for (int i = 0; i < screen && roots.rem > 1; ++i)
        xcb_screen_next(&roots);
    rootWindow = roots.data->root;

    xcb_intern_atom_cookie_t *cookies = xcb_ewmh_init_atoms(connection, &ewmhConnection);
    // Waits for all EWMH atom replies; a failure gives up the connection.
    if (!xcb_ewmh_init_atoms_replies(&ewmhConnection, cookies, nullptr)) {
        if (!sharedWithQt) xcb_disconnect(connection);
        connection = nullptr;
    }
}

X11Connection::~X11Connection() {
    if (!connection) return;
    xcb_ewmh_connection_wipe(&ewmhConnection);
    if (!sharedWithQt) xcb_disconnect(connection);
}

xcb_atom_t X11Connection::atom(const char *name) const {
    // A blocking round trip; only_if_exists 0 creates the atom when it does not exist yet.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_timestamp_t X11Connection::timestamp() const {
    // An own connection has no user event time, so the server's current time is used.
    if (!sharedWithQt) return XCB_CURRENT_TIME;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    // Qt returns the time stamp packed into the pointer value itself.
    void *time = native->nativeResourceForScreen("gettimestamp", QGuiApplication::primaryScreen());
    return xcb_timestamp_t(reinterpret_cast<quintptr>(time));
}

void X11Connection::selectMoreEvents(xcb_window_t window, uint32_t mask) const {
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    if (!attributes) return;
    const uint32_t selected = attributes->your_event_mask;
    std::free(attributes);
    // The change replaces this client's whole event mask on the window, so the mask already
    // selected is kept and only the missing bits are added. Nothing is sent when all of them are
    // already set.
    if ((selected & mask) == mask) return;
    const uint32_t events = selected | mask;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection);
}
