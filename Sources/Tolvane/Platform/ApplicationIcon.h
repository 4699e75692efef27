#pragma once

#include <QIcon>
#include <QString>

// The icon of an installed application from its desktop entry's Icon value: a file when it is an
// absolute path, else the name in the icon theme, else the theme's generic program icon.
namespace ApplicationIcon {
QIcon forIconName(const QString &iconName);
} // namespace ApplicationIcon
