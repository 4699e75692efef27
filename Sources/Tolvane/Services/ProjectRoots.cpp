/*
 * Keeps the list of folders whose subfolders are projects in the program settings and gives each
 * folder a short tag for its projects. stored() falls back to defaults() only while the settings
 * key is absent, and store() normalizes a list before writing it, so a list read back is already
 * normalized. tag() compares cleaned paths against the three default folders below the `home` it
 * is given.
 */
#include "ProjectRoots.h"

#include "ProgramSettings.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString corePath = QStringLiteral("至关重要");
const QString labPath = QStringLiteral("至关重要的lab");
const QString persistentPath = QStringLiteral("重要不可删除");
} // namespace

QStringList ProjectRoots::defaults() {
    const QString home = QDir::homePath();
    return {home + u'/' + corePath, home + u'/' + labPath, home + u'/' + persistentPath};
}

QStringList ProjectRoots::stored() {
    const auto settings = ProgramSettings::open();
    const QString key = QString::fromLatin1(settingsKey);
    if (!settings->contains(key)) return defaults();
    // An emptied list is written as an empty string, which reads back here as at most one blank
    // entry; normalized drops it, so the key still exists and the list stays empty instead of
    // turning into the defaults.
    return normalized(settings->value(key).toStringList());
}

void ProjectRoots::store(SupportFileWriter &writer, const QStringList &roots) {
    // QSettings writes an empty list as an invalid value, which reads back as "nothing stored".
    ProgramSettings::store(writer, {{QString::fromLatin1(settingsKey),
                                     roots.isEmpty() ? QVariant(QString()) : QVariant(normalized(roots))}});
}

QStringList ProjectRoots::normalized(const QStringList &roots) {
    QStringList result;
    for (const QString &root : roots) {
        if (root.trimmed().isEmpty()) continue;
        // A relative root is made absolute against the current directory. For example
        // "/home/u/x/../y/" becomes "/home/u/y", and a later "/home/u/y" is then skipped, so the
        // first position is kept.
        const QString clean = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
        if (!result.contains(clean)) result.append(clean);
    }
    return result;
}

QString ProjectRoots::tag(const QString &root, const QString &home) {
    // Both sides are cleaned, so "/home/u/至关重要/" still matches its default tag; the root is not
    // made absolute here.
    const QString clean = QDir::cleanPath(root);
    if (clean == QDir::cleanPath(home + u'/' + corePath)) return QStringLiteral("核心");
    if (clean == QDir::cleanPath(home + u'/' + labPath)) return QStringLiteral("LAB");
    if (clean == QDir::cleanPath(home + u'/' + persistentPath)) return QStringLiteral("永存");
    const QString name = QFileInfo(clean).fileName();
    // A root such as "/" has no file name, so it gets "—" instead of an empty tag.
    return name.isEmpty() ? QStringLiteral("—") : name;
}
