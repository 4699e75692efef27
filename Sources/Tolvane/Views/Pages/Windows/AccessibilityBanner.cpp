/*
 * Builds the accessibility-bus banner from the session texts, with one "授权" button whose click is
 * passed on as the onAuthorize signal.
 */
#include "AccessibilityBanner.h"

#include "Services/SessionTexts.h"

#include <QPushButton>

AccessibilityBanner::AccessibilityBanner(QWidget *parent)
    : PermissionBanner(QStringLiteral("hand.raised.fill"), SessionTexts::accessibilityBanner().title,
                       SessionTexts::accessibilityBanner().detail, true, parent) {
    connect(addButton(QStringLiteral("授权"), true), &QPushButton::clicked, this,
            &AccessibilityBanner::onAuthorize);
}
