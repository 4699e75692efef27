#pragma once

#include "Services/SessionProfile.h"

#include <QString>
#include <optional>

// Every text that speaks of the desktop session, for the session in use: the settings page's
// permission rows and notes, and the windows page's banners. One table, so the page, the banner
// and the tests all read the same words.
namespace SessionTexts {
// One permission row of the settings page. `inapplicable`: the grant adds nothing on this session;
// the row says why and offers no button.
struct PermissionRow {
    QString title;
    QString detailOK;
    QString detailBad;
    QString primaryTitle; // empty: no such button
    std::optional<QString> inapplicable;
};
// The AT-SPI accessibility bus: window titles of some toolkits on X11.
PermissionRow accessibilityRow(const SessionProfile &session);
// Reading the window list: EWMH on X11, the compositor's interface on Wayland.
PermissionRow windowListRow(const SessionProfile &session);

// The settings page's notes card: what this session's backend needs and how to give it.
QString notes(const SessionProfile &session);

// A windows-page banner: why the list is partial on this session and what to do.
struct Banner {
    QString title;
    QString detail;
};
// The window list is readable but the accessibility bus is off (X11).
Banner accessibilityBanner();
// The window list is readable, yet no window has a title, and the accessibility bus is off (X11).
Banner titlesBanner();
// No window list can be read.
Banner noWindowListBanner(const SessionProfile &session);
} // namespace SessionTexts
