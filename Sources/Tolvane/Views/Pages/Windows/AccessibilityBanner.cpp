#include "AccessibilityBanner.h"

#include <QPushButton>

AccessibilityBanner::AccessibilityBanner(QWidget *parent)
    : PermissionBanner(
          QStringLiteral("hand.raised.fill"), QStringLiteral("当前进程未获得辅助功能信任"),
          QStringLiteral(
              "列表里即使有 Tolvane 且已打开，也可能是旧构建。每次重新编译签名会变：请删掉旧条目 → "
              "点授权 → 再打开开关 → 重启 App。"),
          true, parent) {
    connect(addButton(QStringLiteral("授权"), true), &QPushButton::clicked, this,
            &AccessibilityBanner::onAuthorize);
}
