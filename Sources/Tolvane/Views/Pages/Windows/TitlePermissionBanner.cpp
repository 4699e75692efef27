#include "TitlePermissionBanner.h"

#include <QPushButton>

TitlePermissionBanner::TitlePermissionBanner(QWidget *parent)
    : PermissionBanner(QStringLiteral("text.magnifyingglass"),
                       QStringLiteral("窗口标题需要权限才能显示项目名 / 网页标题"),
                       QStringLiteral("授权「屏幕录制」读取系统窗口名，或授权「辅助功能」用 AX 补全标题。"),
                       false, parent) {
    connect(addButton(QStringLiteral("屏幕录制"), false), &QPushButton::clicked, this,
            &TitlePermissionBanner::onScreenCapture);
    connect(addButton(QStringLiteral("辅助功能"), true), &QPushButton::clicked, this,
            &TitlePermissionBanner::onAccessibility);
}
