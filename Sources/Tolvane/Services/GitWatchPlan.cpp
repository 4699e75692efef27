/*
 * Finds where a working copy's git metadata lives and which folders are watched for it.
 * metadataFolders resolves either a .git folder or a "gitdir:" pointer file to gitDir, then
 * follows an optional commondir file to commonDir, falling back to gitDir. metadataWatchFolders
 * turns that pair into a list that also covers refs and all its subfolders. isFactFile and
 * isSkippedTreeFolder test names against fixed sets, and treeFolders walks the working tree
 * breadth first, giving up past a folder limit.
 */
#include "GitWatchPlan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {
// A pointer file is one short line; anything longer is not one git wrote.
constexpr qint64 pointerFileLimit = 4096;

// Reads at most pointerFileLimit bytes and trims them, then strips the prefix when one is given
// and trims again. A missing file, a wrong prefix or nothing left after it all give nothing.
// Example: "gitdir: ../.git/worktrees/w" with prefix "gitdir:" gives "../.git/worktrees/w".
std::optional<QString> readPointer(const QString &file, const QString &prefix) {
    QFile pointer(file);
    if (!pointer.open(QIODevice::ReadOnly)) return std::nullopt;
    QString text = QString::fromUtf8(pointer.read(pointerFileLimit)).trimmed();
    if (!prefix.isEmpty()) {
        if (!text.startsWith(prefix)) return std::nullopt;
        text = text.mid(prefix.size()).trimmed();
    }
    if (text.isEmpty()) return std::nullopt;
    return text;
}

// A relative path is taken against base and ".." is folded, so base "/r/.git/worktrees/w" with
// "../.." gives "/r/.git"; an absolute path keeps its own location.
QString resolved(const QString &base, const QString &path) {
    return QDir::cleanPath(QDir(base).absoluteFilePath(path));
}
} // namespace

std::optional<GitWatchPlan::MetadataFolders> GitWatchPlan::metadataFolders(const QString &root) {
    const QString dotGit = root + QStringLiteral("/.git");
    const QFileInfo entry(dotGit);
    MetadataFolders folders;
    if (entry.isDir()) {
        folders.gitDir = dotGit;
    } else if (entry.isFile()) {
        const auto target = readPointer(dotGit, QStringLiteral("gitdir:"));
        if (!target) return std::nullopt;
        folders.gitDir = resolved(root, *target);
    } else {
        return std::nullopt;
    }
    // A pointer to a folder that does not exist gives no metadata at all, rather than a plan for a
    // missing folder.
    if (!QFileInfo(folders.gitDir).isDir()) return std::nullopt;
    const auto common = readPointer(folders.gitDir + QStringLiteral("/commondir"), QString());
    folders.commonDir = common ? resolved(folders.gitDir, *common) : folders.gitDir;
    // A dangling commondir falls back to gitDir, just like a missing one, so commonDir always
    // names an existing folder.
    if (!QFileInfo(folders.commonDir).isDir()) folders.commonDir = folders.gitDir;
    return folders;
}

QStringList GitWatchPlan::metadataWatchFolders(const MetadataFolders &folders) {
    QStringList result{folders.gitDir};
    if (folders.commonDir != folders.gitDir) result.append(folders.commonDir);
    const QString refs = folders.commonDir + QStringLiteral("/refs");
    // Without a refs folder the list holds only the one or two metadata folders.
    if (!QFileInfo(refs).isDir()) return result;
    result.append(refs);
    // Symlinked folders are not followed, and each subfolder at any depth is listed as its own
    // entry.
    QDirIterator below(refs, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (below.hasNext())
        result.append(below.next());
    return result;
}

// Names are matched exactly and with case, against the entry's bare name, not a path.
bool GitWatchPlan::isFactFile(const QString &name) {
    // An operation in progress shows by its state files coming and going.
    static const QSet<QString> names = {QStringLiteral("HEAD"),         QStringLiteral("index"),
                                        QStringLiteral("ORIG_HEAD"),    QStringLiteral("FETCH_HEAD"),
                                        QStringLiteral("packed-refs"),  QStringLiteral("MERGE_HEAD"),
                                        QStringLiteral("refs"),         QStringLiteral("CHERRY_PICK_HEAD"),
                                        QStringLiteral("REVERT_HEAD"),  QStringLiteral("BISECT_LOG"),
                                        QStringLiteral("rebase-merge"), QStringLiteral("rebase-apply"),
                                        QStringLiteral("sequencer")};
    return names.contains(name);
}

bool GitWatchPlan::isSkippedTreeFolder(const QString &name) {
    static const QSet<QString> names = {
        QStringLiteral(".git"),        QStringLiteral("node_modules"), QStringLiteral(".build"),
        QStringLiteral("dist"),        QStringLiteral("vendor"),       QStringLiteral("target"),
        QStringLiteral("build"),       QStringLiteral(".pnpm"),        QStringLiteral("Pods"),
        QStringLiteral("DerivedData"), QStringLiteral(".next"),        QStringLiteral(".turbo"),
        QStringLiteral("__pycache__"), QStringLiteral(".venv"),        QStringLiteral(".gradle"),
        QStringLiteral(".cache")};
    return names.contains(name);
}

// folders doubles as the queue: next walks it while children are appended, so the result is
// breadth first with root first. Hidden folders are included, symlinked ones are not followed, and
// skipped names are dropped at every depth. The limit counts root: with limit 3, root plus two
// children fit, and a third child returns nothing at once, without listing the rest.
std::optional<QStringList> GitWatchPlan::treeFolders(const QString &root, int limit) {
    QStringList folders{root};
    for (qsizetype next = 0; next < folders.size(); ++next) {
        const QStringList children =
            QDir(folders.at(next))
                .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                           QDir::Unsorted);
        for (const QString &child : children) {
            if (isSkippedTreeFolder(child)) continue;
            if (folders.size() >= limit) return std::nullopt;
            folders.append(folders.at(next) + QLatin1Char('/') + child);
        }
    }
    if (folders.size() > limit) return std::nullopt;
    return folders;
}
