#pragma once

#include <QByteArray>
#include <optional>

// Readers of the two file formats that carry a desktop's animation switch outside GSettings.
namespace DesktopAnimationSettings {
// The integer setting `name` (for example "Gtk/EnableAnimations") of an XSETTINGS blob, the
// _XSETTINGS_SETTINGS property of the settings manager; nothing when absent, of another type or
// when the blob is malformed.
std::optional<qint32> xsettingsInteger(const QByteArray &blob, const QByteArray &name);
// AnimationDurationFactor in the [KDE] group of a kdeglobals file (0 turns KDE's animations off).
std::optional<double> kdeAnimationDurationFactor(const QByteArray &kdeglobals);
} // namespace DesktopAnimationSettings
