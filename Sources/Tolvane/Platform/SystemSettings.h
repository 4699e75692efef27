#pragma once

// Opens a page of the desktop's own settings program when one is installed (GNOME Settings, KDE
// System Settings); otherwise does nothing. X11 has no screen-recording permission of its own, so
// the privacy page stands in for it where the desktop has one. The can… checks look the programs up
// in PATH, so a button that would do nothing need not be offered.
namespace SystemSettings {
bool canOpenAccessibility();
bool canOpenPrivacy();
void openAccessibility();
void openPrivacy();
} // namespace SystemSettings
