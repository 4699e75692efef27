#include "DesktopSession.h"

#include "Platform/WlrToplevelServer.h"
#include "Platform/X11WindowServer.h"

namespace {
bool isWaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}
} // namespace

DesktopSession::Backend DesktopSession::backend() {
    static const Backend chosen = [] {
        if (!isWaylandSession()) return Backend::x11;
        return WlrToplevelServer().canListWindows() ? Backend::wlroots : Backend::wayland;
    }();
    return chosen;
}

QString DesktopSession::backendName(Backend backend) {
    switch (backend) {
    case Backend::x11:
        return QStringLiteral("X11");
    case Backend::wlroots:
        return QStringLiteral("wlroots");
    case Backend::wayland:
        return QStringLiteral("Wayland: 仅 X11 窗口");
    }
    return {};
}

std::shared_ptr<WindowServer> DesktopSession::createWindowServer() {
    if (backend() == Backend::wlroots) return std::make_shared<WlrToplevelServer>();
    return std::make_shared<X11WindowServer>();
}
