#include "DesktopSession.h"

#include "Platform/KWinWindowServer.h"
#include "Platform/PortalGlobalHotKey.h"
#include "Platform/ProcessApplicationsServer.h"
#include "Platform/WaylandConnection.h"
#include "Platform/WlrToplevelServer.h"
#include "Platform/X11GlobalHotKey.h"
#include "Platform/X11WindowServer.h"

#include <QSet>

namespace {
bool isWaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

// The interfaces the compositor offers this program.
QSet<QByteArray> waylandGlobals() {
    QSet<QByteArray> globals;
    WaylandConnection connection([&globals](wl_registry *, uint32_t, const char *interface, uint32_t) {
        globals.insert(QByteArray(interface));
    });
    connection.roundTrip();
    return globals;
}
} // namespace

DesktopSession::Backend DesktopSession::backend() {
    static const Backend chosen = [] {
        if (!isWaylandSession()) return Backend::x11;
        const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'));
        // Plasma is known without asking KWin, whose answer to a new client's first round trip took
        // close to a second in tests (it looks up the client's grants), and which hides its
        // window-management interface from programs it has not granted it to anyway.
        if (desktops.contains(QLatin1String("KDE"), Qt::CaseInsensitive)) return Backend::kwin;
        const QSet<QByteArray> globals = waylandGlobals();
        if (globals.contains("zwlr_foreign_toplevel_manager_v1")) return Backend::wlroots;
        if (globals.contains("org_kde_plasma_window_management")) return Backend::kwin;
        return desktops.contains(QLatin1String("GNOME"), Qt::CaseInsensitive) ? Backend::gnome
                                                                              : Backend::wayland;
    }();
    return chosen;
}

std::shared_ptr<WindowServer> DesktopSession::createWindowServer() {
    if (backend() == Backend::wlroots) return std::make_shared<WlrToplevelServer>();
    if (backend() == Backend::kwin) return std::make_shared<KWinWindowServer>();
    if (backend() == Backend::gnome) return std::make_shared<ProcessApplicationsServer>();
    return std::make_shared<X11WindowServer>();
}

std::unique_ptr<GlobalHotKey> DesktopSession::createGlobalHotKey() {
    if (backend() == Backend::x11) return std::make_unique<X11GlobalHotKey>();
    return std::make_unique<PortalGlobalHotKey>();
}

std::unique_ptr<OwnWindowActivation>
DesktopSession::createOwnWindowActivation(std::shared_ptr<WindowServer> server, qint64 selfPID,
                                          const QString &appId) {
    if (backend() != Backend::wlroots && backend() != Backend::kwin) return nullptr;
    return std::make_unique<OwnWindowActivation>(std::move(server), selfPID, appId);
}
