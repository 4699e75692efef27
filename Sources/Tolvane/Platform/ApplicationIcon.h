#pragma once

#include <QIcon>
#include <QString>

// The icon of an installed application from its desktop entry's Icon value, for window cards and
// application tiles alike: a file when it is an absolute path; else the name in the icon theme
// (names may hold dots, as "mini.xterm" does; a name ending in an image suffix, as "foo.png", is
// also tried without it); else that name's file in the XDG hicolor and pixmaps folders, so a
// missing or unset theme still finds it; else the theme's generic program icon.
namespace ApplicationIcon {
QIcon forIconName(const QString &iconName);
} // namespace ApplicationIcon
