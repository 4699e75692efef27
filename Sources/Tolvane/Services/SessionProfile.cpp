/*
 * Describes the desktop session from the window backend, the Qt platform name and the environment,
 * and answers the questions that depend on it. detect() reads the environment of this process
 * once, through desktopFrom(), and the other methods only look at the stored fields. These
 * questions are how minimising behaves, whether the desktop-layer mode can work, and the summon
 * command with its per-desktop key-binding instructions.
 */
#include "SessionProfile.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// Single quotes where the path holds anything a shell would read specially.
QString shellQuoted(const QString &text) {
    // Text made only of these characters is returned as it is. Anything else is wrapped in single
    // quotes, and each quote inside is closed, escaped and reopened: "it's" becomes 'it'\''s' and
    // "/opt/My App/tolvane" becomes '/opt/My App/tolvane'. An empty text fails the `+` and comes
    // back as ''.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+:@%-]+$"));
    if (plain.match(text).hasMatch()) return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}
} // namespace

SessionProfile SessionProfile::detect(DesktopSession::Backend backend, const QString &qtPlatform,
                                      const QString &programPath) {
    SessionProfile profile;
    profile.backend = backend;
    profile.desktop = desktopFrom(
        qEnvironmentVariable("XDG_CURRENT_DESKTOP"), !qEnvironmentVariableIsEmpty("SWAYSOCK"),
        !qEnvironmentVariableIsEmpty("I3SOCK"), !qEnvironmentVariableIsEmpty("HYPRLAND_INSTANCE_SIGNATURE"));
    // Only Qt's "xcb" platform counts as X11, so a program running through Xwayland in a Wayland
    // session still has an X11 window.
    profile.windowIsX11 = qtPlatform == QLatin1String("xcb");
    profile.programPath = programPath;
    return profile;
}

SessionProfile::Desktop SessionProfile::desktopFrom(const QString &currentDesktop, bool swaySocket,
                                                    bool i3Socket, bool hyprlandSignature) {
    static const QList<std::pair<QString, Desktop>> names = {
        {QStringLiteral("sway"), Desktop::sway},         {QStringLiteral("i3"), Desktop::i3},
        {QStringLiteral("hyprland"), Desktop::hyprland}, {QStringLiteral("gnome"), Desktop::gnome},
        {QStringLiteral("kde"), Desktop::kde},           {QStringLiteral("xfce"), Desktop::xfce},
        {QStringLiteral("openbox"), Desktop::openbox},   {QStringLiteral("lxde"), Desktop::openbox}};
    // The words are tried in order and the first known one wins, compared whole and without case.
    // "ubuntu:GNOME" gives gnome through its second word, "LXDE" gives openbox, and an unlisted
    // word such as "X-Cinnamon" falls through to the socket checks.
    for (const QString &word : currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        for (const auto &[name, desktop] : names)
            if (word.compare(name, Qt::CaseInsensitive) == 0) return desktop;
    // Sockets are consulted only when no word matched. sway is checked before i3, so a session
    // that sets both sockets counts as sway.
    if (swaySocket) return Desktop::sway;
    if (hyprlandSignature) return Desktop::hyprland;
    if (i3Socket) return Desktop::i3;
    return Desktop::other;
}

bool SessionProfile::ignoresMinimize() const {
    return backend == DesktopSession::Backend::wlroots || desktop == Desktop::i3;
}

std::optional<QString> SessionProfile::desktopLayerUnavailableReason() const {
    using Backend = DesktopSession::Backend;
    // Without an X11 window the layer is refused whatever the desktop: wlroots, gnome and kwin get
    // their own reason, and x11 and plain wayland leave the switch for the generic Wayland reason.
    // With an X11 window, only i3 is refused.
    if (!windowIsX11) {
        switch (backend) {
        case Backend::wlroots:
            return QStringLiteral(
                "此会话不可用：sway 等 wlroots 合成器不让程序把自己的窗口放进桌面层（需要 X11 会话）");
        case Backend::gnome:
            return QStringLiteral(
                "此会话不可用：GNOME 的 Wayland 会话不让程序把自己的窗口放进桌面层（需要 X11 会话）");
        case Backend::kwin:
            return QStringLiteral(
                "此会话不可用：KDE Plasma 的 Wayland 会话不让程序把自己的窗口放进桌面层（需要 X11 会话）");
        case Backend::x11:
        case Backend::wayland:
            break;
        }
        return QStringLiteral("此会话不可用：Wayland 合成器不让程序把自己的窗口放进桌面层（需要 X11 会话）");
    }
    if (desktop == Desktop::i3) return QStringLiteral("此会话不可用：i3 是平铺窗口管理器，没有桌面层");
    return std::nullopt;
}

QString SessionProfile::summonCommand() const {
    // Without a path of its own (a session made up by hand), the command as installed.
    return shellQuoted(programPath.isEmpty() ? QStringLiteral("tolvane") : programPath) +
           QStringLiteral(" summon");
}

SessionProfile::Binding SessionProfile::summonBinding() const {
    const QString command = summonCommand();
    switch (desktop) {
    case Desktop::sway:
        return {QStringLiteral("在 ~/.config/sway/config 中加入这一行，再运行 swaymsg reload："),
                QStringLiteral("bindsym Mod1+space exec ") + command};
    case Desktop::i3:
        return {QStringLiteral("在 ~/.config/i3/config 中加入这一行，再运行 i3-msg reload："),
                QStringLiteral("bindsym Mod1+space exec --no-startup-id ") + command};
    case Desktop::hyprland:
        return {QStringLiteral("在 ~/.config/hypr/hyprland.conf 中加入这一行（保存后自动生效）："),
                QStringLiteral("bind = ALT, space, exec, ") + command};
    // The settings-dialog desktops (gnome, kde, xfce) get the bare command as their line, with no
    // config syntax around it.
    case Desktop::gnome:
        return {QStringLiteral("设置 → 键盘 → 查看及自定义快捷键 → 自定义快捷键 → +，名称填 Tolvane，"
                               "快捷键按 Alt+Space，命令填："),
                command};
    case Desktop::kde:
        return {QStringLiteral("系统设置 → 快捷键 → 添加新的 → 命令或脚本，命令填下面这行，"
                               "再把触发键设为 Alt+Space："),
                command};
    case Desktop::xfce:
        return {QStringLiteral("设置 → 键盘 → 应用程序快捷键 → 添加，命令填下面这行，再按下 Alt+Space："),
                command};
    case Desktop::openbox:
        return {QStringLiteral("在 ~/.config/openbox/rc.xml 的 <keyboard> 中加入这一行（先删掉原有的 "
                               "A-space），再运行 openbox --reconfigure："),
                QStringLiteral("<keybind key=\"A-space\"><action name=\"Execute\"><command>") +
                    command.toHtmlEscaped() + QStringLiteral("</command></action></keybind>")};
    case Desktop::other:
        break;
    }
    // Desktop::other, and any desktop that leaves the switch, gets a general instruction with the
    // bare command.
    return {QStringLiteral("在桌面的键盘快捷键设置里，把下面这条命令绑定到 Alt+Space 或任意按键："), command};
}
