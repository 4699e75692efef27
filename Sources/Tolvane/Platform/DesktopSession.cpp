#include "DesktopSession.h"

#include "Platform/PortalGlobalHotKey.h"
#include "Platform/ProcessApplicationsServer.h"
#include "Platform/WlrToplevelServer.h"
#include "Platform/X11GlobalHotKey.h"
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
        if (WlrToplevelServer().canListWindows()) return Backend::wlroots;
        const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'));
        return desktops.contains(QLatin1String("GNOME"), Qt::CaseInsensitive) ? Backend::gnome
                                                                              : Backend::wayland;
    }();
    return chosen;
}

std::shared_ptr<WindowServer> DesktopSession::createWindowServer() {
    if (backend() == Backend::wlroots) return std::make_shared<WlrToplevelServer>();
    if (backend() == Backend::gnome) return std::make_shared<ProcessApplicationsServer>();
    return std::make_shared<X11WindowServer>();
}

std::unique_ptr<GlobalHotKey> DesktopSession::createGlobalHotKey() {
    if (backend() == Backend::x11) return std::make_unique<X11GlobalHotKey>();
    return std::make_unique<PortalGlobalHotKey>();
}
