/*
 * Tracks whether one of the program's own windows can be seen and emits visibilityChanged whenever
 * the combined state changes. Qt's visible, exposed and minimised states arrive through QWindow
 * signals and an Expose event filter. On X11, a nested native event filter adds VisibilityNotify
 * coverage and EWMH desktop placement. Every path ends in refresh, which rebuilds the whole state
 * and compares it with the last one.
 */
#include "X11WindowVisibility.h"

#include "Platform/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace {
// The EWMH desktop number of a window shown on every desktop; also the starting value of both
// desktop numbers read below.
constexpr uint32_t allDesktops = 0xFFFFFFFF;
} // namespace

struct X11WindowVisibility::Native : QAbstractNativeEventFilter {
    X11WindowVisibility *owner;
    X11Connection x11;
    xcb_window_t window = XCB_NONE;
    bool fullyObscured = false;
    // Written only from X events and readDesktops, read by refresh; both stay false when the
    // native part is never created.
    bool onOtherDesktop = false;

    explicit Native(X11WindowVisibility *owner) : owner(owner) {}

    void readDesktops() {
        xcb_ewmh_connection_t *ewmh = x11.ewmh();
        uint32_t windowDesktop = allDesktops, currentDesktop = allDesktops;
        const bool known =
            xcb_ewmh_get_wm_desktop_reply(ewmh, xcb_ewmh_get_wm_desktop(ewmh, window), &windowDesktop,
                                          nullptr) &&
            xcb_ewmh_get_current_desktop_reply(ewmh, xcb_ewmh_get_current_desktop(ewmh, x11.screenNumber()),
                                               &currentDesktop, nullptr);
        // True only when both replies arrived and the window sits on one desktop other than the
        // current one: window on 2 with current 0 gives true, a window on allDesktops gives false.
        // If the first reply fails, && means the second request is never sent.
        onOtherDesktop = known && windowDesktop != allDesktops && windowDesktop != currentDesktop;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto *event = static_cast<xcb_generic_event_t *>(message);
        // The high bit marks an event sent by another client; masking it lets such events match
        // too.
        switch (event->response_type & 0x7f) {
        case XCB_VISIBILITY_NOTIFY: {
            const auto *notify = reinterpret_cast<const xcb_visibility_notify_event_t *>(event);
            // Every X event of the application passes through this filter, so events of other
            // windows are ignored.
            if (notify->window != window) break;
            fullyObscured = notify->state == XCB_VISIBILITY_FULLY_OBSCURED;
            owner->refresh();
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            xcb_ewmh_connection_t *ewmh = x11.ewmh();
            if ((notify->window == window && notify->atom == ewmh->_NET_WM_DESKTOP) ||
                (notify->window == x11.root() && notify->atom == ewmh->_NET_CURRENT_DESKTOP)) {
                readDesktops();
                owner->refresh();
            }
            break;
        }
        default:
            break;
        }
        return false;
    }
};

X11WindowVisibility::X11WindowVisibility(QWindow *window, QObject *parent)
    : WindowVisibilitySource(parent), m_window(window) {
    window->installEventFilter(this);
    connect(window, &QWindow::windowStateChanged, this, &X11WindowVisibility::refresh);
    connect(window, &QWindow::visibleChanged, this, &X11WindowVisibility::refresh);
    auto native = std::make_unique<Native>(this);
    // Events reach the filter only on Qt's own connection.
    if (native->x11.isValid() && native->x11.isQtConnection() && window->winId()) {
        native->window = xcb_window_t(window->winId());
        native->x11.selectMoreEvents(native->window, XCB_EVENT_MASK_VISIBILITY_CHANGE);
        native->x11.selectMoreEvents(native->x11.root(), XCB_EVENT_MASK_PROPERTY_CHANGE);
        // No event reports the placement that holds at construction, so it is read once here.
        native->readDesktops();
        m_native = std::move(native);
        QCoreApplication::instance()->installNativeEventFilter(m_native.get());
    }
    // Computes the initial state; this is all the state there is when the native part was not
    // created.
    refresh();
}

X11WindowVisibility::~X11WindowVisibility() {
    if (m_native && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_native.get());
}

bool X11WindowVisibility::eventFilter(QObject *watched, QEvent *event) {
    // Qt has updated isExposed() by the time the expose event is delivered.
    if (watched == m_window && event->type() == QEvent::Expose) refresh();
    return false;
}

void X11WindowVisibility::refresh() {
    WindowVisibility next;
    if (m_window) {
        // Mapped needs both visible and exposed. m_window may be null once the QWindow is
        // destroyed, which leaves every field at its default.
        next.mapped = m_window->isVisible() && m_window->isExposed();
        next.minimised = m_window->windowStates().testFlag(Qt::WindowMinimized);
    }
    if (m_native) {
        next.fullyObscured = m_native->fullyObscured;
        next.onOtherDesktop = m_native->onOtherDesktop;
    }
    if (next == m_visibility) return;
    m_visibility = next;
    Q_EMIT visibilityChanged();
}
