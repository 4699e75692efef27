#include "ProgramSettings.h"

#include <QStandardPaths>

namespace ProgramSettings {
QString filePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tolvane/Tolvane.conf");
}

std::unique_ptr<QSettings> open() {
    return std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}
} // namespace ProgramSettings
