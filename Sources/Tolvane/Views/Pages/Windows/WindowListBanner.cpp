#include "WindowListBanner.h"

WindowListBanner::WindowListBanner(QWidget *parent)
    : PermissionBanner(
          QStringLiteral("macwindow.on.rectangle"), QStringLiteral("此桌面不向其他程序公开窗口列表"),
          QStringLiteral("GNOME 的 Wayland 会话只让 Tolvane 看到正在运行的应用：请在「运行中」页面"
                         "查看与启动应用。窗口列表与切换需要 X11 会话或 wlroots 类合成器（sway 等）。"),
          true, parent) {}
