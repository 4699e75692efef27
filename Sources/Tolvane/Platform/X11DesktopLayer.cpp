/*
 * Puts a Qt window into or out of a layer below ordinary windows, on every desktop and kept off
 * taskbars and pagers, and lets the pointer pass through it. setLayered asks the server whether
 * the window is mapped, which picks the channel: a mapped window is changed by client messages to
 * the window manager, an unmapped one by writing _NET_WM_STATE and _NET_WM_DESKTOP directly. Both
 * public methods return at once without an X11 display and flush before returning.
 */
#include "X11DesktopLayer.h"

#include "Services/Log.h"

#include <QWindow>
#include <xcb/shape.h>

#include <array>
#include <cstdlib>

namespace {
// The _NET_WM_DESKTOP value EWMH reserves for a window shown on every desktop.
constexpr uint32_t allDesktops = 0xFFFFFFFF;
} // namespace

// A round trip; a failed request counts as unmapped, while XCB_MAP_STATE_UNVIEWABLE (mapped under
// an unmapped ancestor) counts as mapped.
bool X11DesktopLayer::isMapped(xcb_window_t window) {
    xcb_connection_t *c = x11.get();
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool mapped = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(attributes);
    return mapped;
}

uint32_t X11DesktopLayer::currentDesktop() {
    uint32_t desktop = 0;
    if (!xcb_ewmh_get_current_desktop_reply(
            x11.ewmh(), xcb_ewmh_get_current_desktop(x11.ewmh(), x11.screenNumber()), &desktop, nullptr))
        return 0;
    return desktop;
}

void X11DesktopLayer::setStates(xcb_window_t window, bool mapped, bool on) {
    xcb_ewmh_connection_t *ewmh = x11.ewmh();
    const std::array<xcb_atom_t, 4> states{ewmh->_NET_WM_STATE_BELOW, ewmh->_NET_WM_STATE_STICKY,
                                           ewmh->_NET_WM_STATE_SKIP_TASKBAR, ewmh->_NET_WM_STATE_SKIP_PAGER};
    if (mapped) {
        // Two states per message, as the protocol allows.
        for (size_t i = 0; i < states.size(); i += 2)
            xcb_ewmh_request_change_wm_state(ewmh, x11.screenNumber(), window,
                                             on ? XCB_EWMH_WM_STATE_ADD : XCB_EWMH_WM_STATE_REMOVE, states[i],
                                             states[i + 1], XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
        return;
    }
    // Unmapped: the window manager reads the property when the window appears. Other states
    // (Qt's own) stay.
    xcb_connection_t *c = x11.get();
    QList<xcb_atom_t> present;
    // Reads at most 64 atoms of the existing state; a missing or malformed property leaves present
    // empty, so only these states get written.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, ewmh->_NET_WM_STATE, XCB_ATOM_ATOM, 0, 64), nullptr);
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        present = QList<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    // Removing before appending keeps each of the four at most once: on leaves one copy of each at
    // the end, off strips every copy.
    for (xcb_atom_t state : states) {
        present.removeAll(state);
        if (on) present.append(state);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, ewmh->_NET_WM_STATE, XCB_ATOM_ATOM, 32,
                        uint32_t(present.size()), present.constData());
}

void X11DesktopLayer::setAllDesktops(xcb_window_t window, bool mapped, bool on) {
    // Turning off asks for the current desktop rather than a fixed one; an unmapped window turned
    // off instead loses the property, leaving the choice to the window manager.
    const uint32_t desktop = on ? allDesktops : currentDesktop();
    if (mapped)
        xcb_ewmh_request_change_wm_desktop(x11.ewmh(), x11.screenNumber(), window, desktop,
                                           XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
    else if (on)
        xcb_ewmh_set_wm_desktop(x11.ewmh(), window, desktop);
    else
        xcb_delete_property(x11.get(), window, x11.ewmh()->_NET_WM_DESKTOP);
}

void X11DesktopLayer::setLayered(QWindow &window, bool layered) {
    if (!x11.isValid()) return;
    const auto id = xcb_window_t(window.winId());
    const bool mapped = isMapped(id);
    setStates(id, mapped, layered);
    setAllDesktops(id, mapped, layered);
    xcb_flush(x11.get());
    qCInfo(lcTolvane) << (layered ? "desktop layer: on" : "desktop layer: off (ordinary window)");
}

void X11DesktopLayer::setPointerPassThrough(QWindow &window, bool passThrough) {
    if (!x11.isValid()) return;
    xcb_connection_t *c = x11.get();
    const auto id = xcb_window_t(window.winId());
    // An input shape of zero rectangles lets no pointer event land on the window; setting the mask
    // to no pixmap removes the input shape, so the whole window takes input again.
    if (passThrough)
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0, 0,
                             nullptr);
    else
        xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, id, 0, 0, XCB_PIXMAP_NONE);
    xcb_flush(c);
    qCInfo(lcTolvane) << (passThrough ? "pointer input: passes through" : "pointer input: taken");
}
