#include "ApplicationIcon.h"

#include <QDir>
#include <QFileInfo>

namespace ApplicationIcon {
QIcon forIconName(const QString &iconName) {
    static const QString fallback = QStringLiteral("application-x-executable");
    if (QDir::isAbsolutePath(iconName) && QFileInfo(iconName).isFile()) return QIcon(iconName);
    // Some entries name their theme icon with its file suffix ("gvim.png").
    const QFileInfo named(iconName);
    const bool hasImageSuffix =
        named.suffix() == QLatin1String("png") || named.suffix() == QLatin1String("svg");
    const QString themeName = hasImageSuffix ? named.completeBaseName() : iconName;
    if (!themeName.isEmpty() && QIcon::hasThemeIcon(themeName)) return QIcon::fromTheme(themeName);
    return QIcon::fromTheme(fallback);
}
} // namespace ApplicationIcon
