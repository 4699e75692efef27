#include "WindowListBanner.h"

namespace {
bool isKWin(const QString &backendName) {
    return backendName == QLatin1String("KWin");
}
} // namespace

WindowListBanner::WindowListBanner(const QString &backendName, QWidget *parent)
    : PermissionBanner(
          QStringLiteral("macwindow.on.rectangle"),
          isKWin(backendName) ? QStringLiteral("KWin 未向 Tolvane 开放窗口列表")
                              : QStringLiteral("此桌面不向其他程序公开窗口列表"),
          isKWin(backendName)
              ? QStringLiteral("KDE Plasma 只向桌面文件在 X-KDE-Wayland-Interfaces 中列出窗口管理接口的程序"
                               "公开窗口：请启动安装好的 Tolvane（它的桌面文件已列出）。正在运行的应用仍在"
                               "「运行中」页面。")
              : QStringLiteral("GNOME 的 Wayland 会话只让 Tolvane 看到正在运行的应用：请在「运行中」页面"
                               "查看与启动应用。窗口列表与切换需要 X11 会话、KDE Plasma 或 wlroots 类合成器"
                               "（sway 等）。"),
          true, parent) {}
