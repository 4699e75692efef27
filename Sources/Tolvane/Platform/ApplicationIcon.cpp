/*
 * Resolves a desktop entry's Icon value to a QIcon. An absolute path is used only when it names an
 * existing file. Any other non-empty value is looked up in the icon theme, first as given and then
 * without a known image suffix. Failing that, the XDG data folders are searched for a matching
 * file. Every other case ends with the theme's generic program icon.
 */
#include "ApplicationIcon.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QStringList imageSuffixes{QStringLiteral("svg"), QStringLiteral("png"), QStringLiteral("xpm")};

bool hasImageSuffix(const QString &name) {
    // The suffix is the text after the last dot, compared case-insensitively. "Foo.PNG" counts as
    // an image name; "mini.xterm" does not.
    return imageSuffixes.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive);
}

// The icon's file in the XDG data folders: hicolor's application icons (largest first), then the
// pixmaps folders, where a name may also carry its suffix.
QString iconFile(const QString &name, const QString &stem) {
    // Each data folder is tried through every size and suffix before the next folder, so an
    // earlier folder's 32x32 icon beats a later folder's scalable one.
    static const QStringList sizes{QStringLiteral("scalable"), QStringLiteral("256x256"),
                                   QStringLiteral("128x128"),  QStringLiteral("64x64"),
                                   QStringLiteral("48x48"),    QStringLiteral("32x32")};
    const QStringList dataFolders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString &folder : dataFolders)
        for (const QString &size : sizes)
            for (const QString &suffix : imageSuffixes) {
                const QString path =
                    QStringLiteral("%1/icons/hicolor/%2/apps/%3.%4").arg(folder, size, stem, suffix);
                if (QFileInfo(path).isFile()) return path;
            }
    for (const QString &folder : dataFolders) {
        const QString pixmaps = folder + QStringLiteral("/pixmaps/");
        // For "foo.png" the exact "foo.png" is tried first, then "foo.svg", "foo.png" and
        // "foo.xpm".
        if (hasImageSuffix(name) && QFileInfo(pixmaps + name).isFile()) return pixmaps + name;
        for (const QString &suffix : imageSuffixes)
            if (QFileInfo(pixmaps + stem + QLatin1Char('.') + suffix).isFile())
                return pixmaps + stem + QLatin1Char('.') + suffix;
    }
    return {};
}
} // namespace

namespace ApplicationIcon {
QIcon forIconName(const QString &iconName) {
    static const QString generic = QStringLiteral("application-x-executable");
    if (QDir::isAbsolutePath(iconName)) {
        // An absolute path that is not a file skips the theme lookup and gets the generic icon.
        if (QFileInfo(iconName).isFile()) return QIcon(iconName);
    } else if (!iconName.isEmpty()) {
        // Only a known image suffix is dropped: "mini.xterm" is a theme name as it stands.
        const QString stem = hasImageSuffix(iconName) ? QFileInfo(iconName).completeBaseName() : iconName;
        for (const QString &name : {iconName, stem})
            if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
        if (const QString file = iconFile(iconName, stem); !file.isEmpty()) return QIcon(file);
    }
    return QIcon::fromTheme(generic);
}
} // namespace ApplicationIcon
