/*
 * Builds the missing-titles banner from the session texts and adds two buttons, "重新检测" and "授权",
 * whose clicks are passed on unchanged as the onRecheck and onAccessibility signals.
 */
#include "TitlePermissionBanner.h"

#include "Services/SessionTexts.h"

#include <QPushButton>

TitlePermissionBanner::TitlePermissionBanner(QWidget *parent)
    : PermissionBanner(QStringLiteral("text.magnifyingglass"), SessionTexts::titlesBanner().title,
                       SessionTexts::titlesBanner().detail, false, parent) {
    connect(addButton(QStringLiteral("重新检测"), false), &QPushButton::clicked, this,
            &TitlePermissionBanner::onRecheck);
    connect(addButton(QStringLiteral("授权"), true), &QPushButton::clicked, this,
            &TitlePermissionBanner::onAccessibility);
}
