#include "ProjectDiscovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {
// Dependency, build and cache folders never hold the working copy a project is about.
const QSet<QString> nestedSearchSkips = {
    QStringLiteral("node_modules"), QStringLiteral(".build"),      QStringLiteral("dist"),
    QStringLiteral(".pnpm"),        QStringLiteral("vendor"),      QStringLiteral("Pods"),
    QStringLiteral(".git"),         QStringLiteral("DerivedData"), QStringLiteral("build"),
    QStringLiteral("Coverage"),     QStringLiteral("tmp"),         QStringLiteral("temp"),
    QStringLiteral(".turbo"),       QStringLiteral(".next")};

const QSet<QString> discoverySkips = {
    QStringLiteral("node_modules"), QStringLiteral(".build"), QStringLiteral("dist"), QStringLiteral(".pnpm"),
    QStringLiteral("vendor"),       QStringLiteral("Pods"),   QStringLiteral(".git")};

// Visible subfolders in listing order (symbolic links to folders count as folders).
QStringList childDirs(const QString &dir, const QSet<QString> &skipping) {
    QStringList result;
    const QFileInfoList entries = QDir(dir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries)
        if (!skipping.contains(entry.fileName())) result.append(entry.absoluteFilePath());
    return result;
}

bool hasGitEntry(const QString &dir) {
    return QFileInfo::exists(dir + QStringLiteral("/.git"));
}

// The visible subfolders of a root, listed by their bytes: Qt's listing silently leaves out a
// name that is not valid UTF-8, and such a folder is still the user's project. Its path then
// carries U+FFFD for the bytes that do not decode.
QStringList projectFolders(const QString &root, const QSet<QString> &skipping) {
    QStringList result;
    const QByteArray rootBytes = QFile::encodeName(root);
    struct CloseDir {
        void operator()(DIR *dir) const { ::closedir(dir); }
    };
    const std::unique_ptr<DIR, CloseDir> dir(::opendir(rootBytes.constData()));
    if (!dir) return result;
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.')) continue;
        struct stat info {};
        // Followed like Qt follows it: a symbolic link to a folder is a folder.
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &info, 0) != 0 || !S_ISDIR(info.st_mode)) continue;
        const QString decoded = QString::fromUtf8(name);
        if (skipping.contains(decoded)) continue;
        result.append(root + QLatin1Char('/') + decoded);
    }
    return result;
}
} // namespace

bool ProjectDiscovery::isUnreadableName(const QString &path) {
    return path.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path);
}

QStringList ProjectDiscovery::findGitRoots(const QString &path) {
    if (hasGitEntry(path)) return {path};
    QStringList roots;
    for (const QString &child : childDirs(path, nestedSearchSkips)) {
        if (hasGitEntry(child)) {
            roots.append(child);
            continue;
        }
        for (const QString &grandchild : childDirs(child, nestedSearchSkips))
            if (hasGitEntry(grandchild)) roots.append(grandchild);
    }
    return roots;
}

QStringList ProjectDiscovery::discoverRepos(const QStringList &roots) {
    QSet<QString> seen;
    QStringList paths;
    for (const QString &root : roots) {
        if (!QFileInfo(root).isDir()) continue;
        for (const QString &child : projectFolders(QDir(root).absolutePath(), discoverySkips))
            if (!seen.contains(child)) {
                seen.insert(child);
                paths.append(child);
            }
    }
    // Plain code-point order, whatever the locale.
    std::sort(paths.begin(), paths.end(),
              [](const QString &a, const QString &b) { return a.toUcs4() < b.toUcs4(); });
    return paths;
}
