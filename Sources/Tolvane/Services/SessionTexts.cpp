/*
 * Builds the user-facing texts about the session: two rows for the permissions list, a longer
 * note, and three banners. Each text is chosen by switching on the profile's backend. Cases that
 * need nothing special leave the switch, and the return after it gives the X11 text. The row and
 * banner values are plain structs made fresh on each call; nothing is shared between calls apart
 * from the gsettings command line.
 */
#include "SessionTexts.h"

using Backend = DesktopSession::Backend;

namespace {
// One copy of the gsettings command that turns on GNOME's toolkit-accessibility key. notes() and
// the two accessibility banners all embed it, so the command shown is the same in every place.
const QString gsettingsLine =
    QStringLiteral("gsettings set org.gnome.desktop.interface toolkit-accessibility true");
} // namespace

SessionTexts::PermissionRow SessionTexts::accessibilityRow(const SessionProfile &session) {
    // The row starts as an applicable AT-SPI row with its action label and no reason to skip it.
    // Only the wlroots, kwin and gnome cases fill `inapplicable`; x11 and plain wayland return it
    // unchanged.
    PermissionRow row{QStringLiteral("无障碍总线（AT-SPI）"),
                      QStringLiteral("已开启：GTK4、Electron 等程序的窗口标题可从无障碍总线补全"),
                      QStringLiteral("未开启：GTK4、Electron 等程序的窗口可能显示「无标题」"),
                      QStringLiteral("授权"), std::nullopt};
    switch (session.backend) {
    case Backend::wlroots:
        row.inapplicable = QStringLiteral("此会话不需要：窗口标题与切换由合成器（wlroots）直接提供");
        break;
    case Backend::kwin:
        row.inapplicable = QStringLiteral("此会话不需要：窗口标题与切换由 KWin 的窗口管理接口提供");
        break;
    case Backend::gnome:
        row.inapplicable = QStringLiteral("此会话用不上：GNOME 不向其他程序公开窗口，无障碍总线也补不上");
        break;
    case Backend::x11:
    case Backend::wayland:
        break;
    }
    return row;
}

SessionTexts::PermissionRow SessionTexts::windowListRow(const SessionProfile &session) {
    // Every returned row except GNOME's uses this one action label.
    const QString recheck = QStringLiteral("重新检测");
    switch (session.backend) {
    case Backend::wlroots:
        return {QStringLiteral("窗口列表"),
                QStringLiteral("可读取：合成器通过 wlr-foreign-toplevel 提供窗口列表"),
                QStringLiteral("读取不到：合成器没有回应窗口列表"), recheck, std::nullopt};
    case Backend::kwin:
        return {QStringLiteral("窗口列表"), QStringLiteral("已开放：KWin 的窗口管理接口"),
                QStringLiteral("KWin 未开放：请启动安装好的 Tolvane（其桌面文件在 X-KDE-Wayland-Interfaces "
                               "中列出了窗口管理接口）"),
                recheck, std::nullopt};
    case Backend::gnome:
        // The GNOME row has an empty second text and an empty action label; only the third text,
        // which says the list is not exposed, carries content.
        return {QStringLiteral("窗口列表"), QString(),
                QStringLiteral("不公开：GNOME 不向其他程序公开窗口列表，「运行中」页按进程显示应用"),
                QString(), std::nullopt};
    case Backend::wayland:
        return {QStringLiteral("窗口列表"), QStringLiteral("可读取：仅 Xwayland 中的 X11 窗口"),
                QStringLiteral("读取不到：此合成器不公开窗口列表"), recheck, std::nullopt};
    case Backend::x11:
        break;
    }
    // The X11 row names _NET_CLIENT_LIST_STACKING, the EWMH property the window list is read from.
    return {QStringLiteral("窗口列表"), QStringLiteral("可读取：窗口管理器公开了 EWMH 客户端列表"),
            QStringLiteral("读取不到：窗口管理器没有公开 EWMH 客户端列表（_NET_CLIENT_LIST_STACKING）"),
            recheck, std::nullopt};
}

QString SessionTexts::notes(const SessionProfile &session) {
    switch (session.backend) {
    case Backend::wlroots:
        return QStringLiteral(
            "sway、Hyprland 等 wlroots 合成器直接提供窗口标题与切换，不需要无障碍总线。全局热键：Hyprland "
            "可通过 GlobalShortcuts 门户申请；sway 没有门户，请按上面的说明在配置里绑定 tolvane summon。"
            "sway 会把 Tolvane 铺成平铺窗口，可加一行 for_window [app_id=\"tolvane\"] floating enable "
            "让它浮动。");
    case Backend::kwin:
        return QStringLiteral(
            "KDE Plasma 只向安装好的 Tolvane 开放窗口管理接口：它的桌面文件在 X-KDE-Wayland-Interfaces "
            "中列出该接口，Exec 指向安装的程序（cmake --install）；构建目录里的程序拿不到窗口列表。"
            "全局热键：Plasma 6 通过 GlobalShortcuts 门户申请，Plasma 5 请在系统设置里绑定 tolvane summon。");
    case Backend::gnome:
        return QStringLiteral(
            "GNOME 的 Wayland 会话不向其他程序公开窗口：窗口页为空，「运行中」页按进程显示应用。全局热键："
            "GNOME 48 起通过 GlobalShortcuts 门户申请，更早的版本请在设置 → 键盘里绑定 tolvane summon。"
            "需要窗口切换时，请在登录界面选择 X11 会话（GNOME on Xorg）。");
    case Backend::wayland:
        return QStringLiteral(
            "此合成器不公开窗口列表：窗口页只能看到 Xwayland 中的 X11 窗口。全局热键通过 GlobalShortcuts "
            "门户申请，没有门户时请在合成器的配置里绑定 tolvane summon。");
    case Backend::x11:
        break;
    }
    // The X11 note is joined around gsettingsLine so it quotes the same command the banners use,
    // and it points at the 「授权」 action of the accessibility row.
    return QStringLiteral(
               "窗口标题来自窗口管理器（EWMH）。GTK4、Electron 等部分程序只通过无障碍总线（AT-SPI）"
               "公开窗口名：点上面的「授权」开启，或运行 ") +
           gsettingsLine +
           QStringLiteral("；之后启动的程序才会公开。Alt+Space 被窗口管理器占用时，先在它的设置里释放这个键，"
                          "或把 tolvane summon 绑定到其他按键。");
}

// Does not depend on the session. Its text says the accessibility bus is off, offers 「授权」, and
// quotes the same gsettings command.
SessionTexts::Banner SessionTexts::accessibilityBanner() {
    return {QStringLiteral("部分窗口可能没有标题"),
            QStringLiteral("GTK4、Electron 等程序只通过无障碍总线（AT-SPI）公开窗口名，而此会话的无障碍总线"
                           "没有开启。点「授权」开启它（等同 ") +
                gsettingsLine + QStringLiteral("），之后启动的程序会补上标题。")};
}

// Does not depend on the session. It covers a window list whose entries all lack titles, and
// besides 「授权」 it offers 「重新检测」, the label the window-list rows use.
SessionTexts::Banner SessionTexts::titlesBanner() {
    return {QStringLiteral("读到的窗口都没有标题"),
            QStringLiteral("窗口管理器列出了窗口，却没有一个带标题：GTK4、Electron 等程序只通过无障碍总线"
                           "（AT-SPI）公开窗口名。点「授权」开启无障碍总线（等同 ") +
                gsettingsLine + QStringLiteral("），或点「重新检测」再读一次。")};
}

// The kwin, gnome and wayland banners say what the session does not expose. The wlroots banner
// asks for a recheck, and the X11 banner after the switch names the EWMH property it could not
// read.
SessionTexts::Banner SessionTexts::noWindowListBanner(const SessionProfile &session) {
    switch (session.backend) {
    case Backend::kwin:
        return {QStringLiteral("KWin 未向 Tolvane 开放窗口列表"),
                QStringLiteral("KDE Plasma 只向桌面文件在 X-KDE-Wayland-Interfaces 中列出窗口管理接口的程序"
                               "公开窗口：请启动安装好的 Tolvane（它的桌面文件已列出）。正在运行的应用仍在"
                               "「运行中」页面。")};
    case Backend::gnome:
        return {QStringLiteral("此桌面不向其他程序公开窗口列表"),
                QStringLiteral("GNOME 的 Wayland 会话只让 Tolvane 看到正在运行的应用：请在「运行中」页面"
                               "查看与启动应用。窗口列表与切换需要 X11 会话、KDE Plasma 或 wlroots 类合成器"
                               "（sway 等）。")};
    case Backend::wlroots:
        return {QStringLiteral("合成器没有提供窗口列表"),
                QStringLiteral("合成器没有回应 wlr-foreign-toplevel 窗口列表。请确认合成器仍在运行，"
                               "然后点「重新检测」。")};
    case Backend::wayland:
        return {QStringLiteral("此合成器不公开窗口列表"),
                QStringLiteral("只能看到 Xwayland 中的 X11 窗口，而现在一个也读不到。窗口列表与切换需要 "
                               "X11 会话、KDE Plasma 或 wlroots 类合成器（sway 等）。")};
    case Backend::x11:
        break;
    }
    return {QStringLiteral("读不到窗口列表"),
            QStringLiteral("当前窗口管理器没有公开 EWMH 客户端列表（_NET_CLIENT_LIST_STACKING），Tolvane "
                           "无法列出和切换窗口。请使用支持 EWMH 的窗口管理器（openbox、xfwm4、KWin、Mutter、"
                           "i3 等），然后点「重新检测」。")};
}
