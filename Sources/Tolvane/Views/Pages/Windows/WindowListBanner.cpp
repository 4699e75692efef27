/*
 * Builds the no-window-list banner from the session's title and detail texts. Every backend except
 * GNOME also gets a "重新检测" button, and clicking it emits onRecheck.
 */
#include "WindowListBanner.h"

#include "Services/SessionTexts.h"

#include <QPushButton>

WindowListBanner::WindowListBanner(const SessionProfile &session, QWidget *parent)
    : PermissionBanner(QStringLiteral("macwindow.on.rectangle"),
                       SessionTexts::noWindowListBanner(session).title,
                       SessionTexts::noWindowListBanner(session).detail, true, parent) {
    // GNOME lists no windows to anyone: reading again changes nothing.
    if (session.backend != DesktopSession::Backend::gnome)
        connect(addButton(QStringLiteral("重新检测"), false), &QPushButton::clicked, this,
                &WindowListBanner::onRecheck);
}
