#include "ProgramSettings.h"

#include "SupportFiles.h"

#include <QStandardPaths>

namespace ProgramSettings {
QString filePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tolvane/Tolvane.conf");
}

std::unique_ptr<QSettings> open() {
    auto settings = std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
    if (settings->status() != QSettings::FormatError) return settings;
    // QSettings would rewrite the file from the part it understood and drop the rest.
    QList<std::pair<QString, QVariant>> readable;
    for (const QString &key : settings->allKeys())
        readable.append({key, settings->value(key)});
    settings.reset();
    if (!SupportFiles::setAside(filePath()))
        return std::make_unique<QSettings>(QString(), QSettings::IniFormat); // kept in memory only
    settings = std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
    settings->clear();
    for (const auto &[key, value] : readable)
        settings->setValue(key, value);
    settings->sync();
    return settings;
}
} // namespace ProgramSettings
