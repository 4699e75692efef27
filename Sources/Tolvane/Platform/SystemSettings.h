#pragma once

// Opens a page of the desktop's own settings program when one is installed (GNOME Settings, KDE
// System Settings); otherwise does nothing. X11 has no screen-recording permission of its own, so
// the privacy page stands in for it where the desktop has one.
namespace SystemSettings {
void openAccessibility();
void openPrivacy();
} // namespace SystemSettings
