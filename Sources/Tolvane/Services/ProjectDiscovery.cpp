#include "ProjectDiscovery.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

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
} // namespace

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
        for (const QString &child : childDirs(root, discoverySkips))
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

QStringList ProjectDiscovery::scanRoots() {
    const QString home = QDir::homePath();
    return {home + QStringLiteral("/至关重要"), home + QStringLiteral("/至关重要的lab"),
            home + QStringLiteral("/重要不可删除")};
}
