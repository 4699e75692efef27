/*
 * Resolves every name against the support folder, which is created on each call. Offers plain
 * reads, all-or-nothing writes through QSaveFile, and renaming a file that failed to parse out of
 * the way.
 */
#include "SupportFiles.h"

#include "Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace SupportFiles {
QString supportDir() {
    const QString dir =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tolvane");
    QDir().mkpath(dir);
    return dir;
}

std::optional<QByteArray> read(const QString &fileName) {
    QFile file(supportDir() + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

bool writeAtomically(const QString &fileName, const QByteArray &bytes) {
    QSaveFile file(supportDir() + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A short write discards the temporary file, so the old file stays in place.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
std::optional<QString> setAside(const QString &path) {
    const QString fileName = QFileInfo(path).fileName();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + QStringLiteral(".bad-") + stamp;
    // When the stamped name is taken, -2, -3 and so on are appended until a free name is found, so
    // an earlier set-aside file is never overwritten.
    for (int n = 2; QFile::exists(target); ++n)
        target = path + QStringLiteral(".bad-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(path, target)) {
        qCWarning(lcTolvane).noquote()
            << fileName << "did not parse and could not be set aside; left as it is";
        return std::nullopt;
    }
    qCWarning(lcTolvane).noquote() << fileName << "did not parse: kept as" << QFileInfo(target).fileName();
    return target;
}
} // namespace SupportFiles
