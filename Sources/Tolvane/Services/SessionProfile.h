#pragma once

#include "Platform/DesktopSession.h"

#include <QString>
#include <optional>

// What the program knows of the desktop session it runs in, decided once at start-up: the window
// backend, the desktop (for the key-binding instructions), whether the main window is an X11 one
// and the program's own path. The rules that depend on the session are answered here, once, for
// every page and the window to ask.
struct SessionProfile {
    enum class Desktop { other, sway, i3, hyprland, gnome, kde, xfce, openbox };

    DesktopSession::Backend backend = DesktopSession::Backend::x11;
    Desktop desktop = Desktop::other;
    // The main window is an X11 window (Qt's xcb platform), which the desktop layer needs.
    bool windowIsX11 = true;
    // The running program, as a key binding must name it.
    QString programPath;

    // The session this process runs in.
    static SessionProfile detect(DesktopSession::Backend backend, const QString &qtPlatform,
                                 const QString &programPath);
    // The desktop from $XDG_CURRENT_DESKTOP (a colon-separated list), else from the sockets sway
    // ($SWAYSOCK), i3 ($I3SOCK) and Hyprland leave in the environment.
    static Desktop desktopFrom(const QString &currentDesktop, bool swaySocket, bool i3Socket,
                               bool hyprlandSignature);

    // The compositor or window manager ignores a request to minimise (wlroots compositors, i3):
    // the minimise control hides the window instead.
    bool ignoresMinimize() const;
    // Why the desktop-layer mode cannot work here, or nothing when it can.
    std::optional<QString> desktopLayerUnavailableReason() const;

    // How to bind the summon command on this desktop: a sentence, then the exact line to enter
    // (a config line, or the command for a settings dialog).
    struct Binding {
        QString instructions;
        QString line;
    };
    Binding summonBinding() const;
    // The program and its argument as a shell (and sway's, i3's exec) reads them.
    QString summonCommand() const;
};
