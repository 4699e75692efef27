/*
 * Builds the INI settings path under the generic config folder and opens a fresh QSettings.
 */
#include "UserDefaults.h"

#include <QStandardPaths>

QString UserDefaults::filePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tolvane/Tolvane.conf");
}

std::unique_ptr<QSettings> UserDefaults::open() {
    return std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}
