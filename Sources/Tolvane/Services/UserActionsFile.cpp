/*
 * Loads the user's launcher actions from a JSON file, watches it and rewrites it on request. The
 * watcher's file and folder signals both restart one single-shot timer. When it fires, the file
 * watch is renewed and changed() is emitted. read() and rewrite() both go through parse(), and a
 * non-empty notRewritable from parse blocks every write. append, replace and remove each rewrite
 * the raw JSON array, so a successful write is itself seen by the watcher.
 */
#include "UserActionsFile.h"

#include "LauncherActionJson.h"
#include "Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// Far beyond any list of actions a person writes; a larger file is not read into memory.
constexpr qint64 sizeLimit = 4 * 1024 * 1024;

int lineOf(const QByteArray &bytes, int offset) {
    return int(bytes.left(offset).count('\n')) + 1;
}

// Compares each entry's "id" string and returns the first match, or -1.
qsizetype indexOf(const QJsonArray &entries, const QString &id) {
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).toObject().value(QLatin1String("id")).toString() == id) return i;
    return -1;
}
} // namespace

UserActionsFile::UserActionsFile(QSet<QString> reserved, QObject *parent)
    : QObject(parent), m_reserved(std::move(reserved)) {
    // Each event restarts the 150 ms interval, so a burst of events yields one changed().
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    // Editors save by writing a new file and renaming it over the old one: the folder is watched
    // too, and the file's watch is taken again after each change.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_settle, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle, qOverload<>(&QTimer::start));
    connect(&m_settle, &QTimer::timeout, this, [this] {
        // Re-adds the file, which a rename or removal may have taken out of the watch, before
        // anyone reads it again.
        watch();
        Q_EMIT changed();
    });
    // Initial watch, so edits made before the first read are reported.
    watch();
}

QString UserActionsFile::path() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tolvane/launcher-actions.json");
}

void UserActionsFile::watch() {
    const QString folder = QFileInfo(path()).absolutePath();
    // Creating the folder lets it be watched even before the file exists.
    QDir().mkpath(folder);
    // The contains checks keep repeated watch() calls from adding a path twice.
    if (!m_watcher.directories().contains(folder)) m_watcher.addPath(folder);
    // The file itself is watched only while it exists; until then the folder's signal covers its
    // creation.
    if (QFileInfo::exists(path()) && !m_watcher.files().contains(path())) m_watcher.addPath(path());
}

UserActionsFile::Contents UserActionsFile::read() const {
    QFile file(path());
    // A missing file is an empty list that may be rewritten, not an error.
    if (!file.exists()) return {};
    // Oversized or unopenable files load nothing and block rewriting.
    if (file.size() > sizeLimit || !file.open(QIODevice::ReadOnly)) {
        Contents contents;
        contents.unreadable = true;
        contents.notRewritable = QStringLiteral("动作文件无法读取");
        contents.problems.append(contents.notRewritable);
        return contents;
    }
    return parse(file.readAll(), m_reserved);
}

UserActionsFile::Contents UserActionsFile::parse(const QByteArray &bytes, const QSet<QString> &reserved) {
    Contents contents;
    // Whitespace-only content also counts as an empty, rewritable list.
    if (bytes.trimmed().isEmpty()) return contents;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        contents.unreadable = true;
        contents.notRewritable =
            error.error != QJsonParseError::NoError
                ? QStringLiteral("动作文件第 %1 行附近不是有效的 JSON").arg(lineOf(bytes, error.offset))
                : QStringLiteral("动作文件应是一个 JSON 数组");
        contents.problems.append(contents.notRewritable);
        return contents;
    }
    // Starts from the reserved ids; each accepted id is added, so decode always sees the ids
    // already taken.
    QSet<QString> taken = reserved;
    const QJsonArray entries = document.array();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const LauncherActionJson::Decoded decoded = LauncherActionJson::decode(entries.at(i), taken);
        if (!decoded.action) {
            contents.problems.append(QStringLiteral("第 %1 项：").arg(i + 1) + decoded.problem);
            // problems keeps every skipped entry, but notRewritable names only the first. With
            // entries 2 and 5 bad, both are listed and the reason cites item 2.
            if (contents.notRewritable.isEmpty())
                contents.notRewritable =
                    QStringLiteral("动作文件第 %1 项无效（%2）").arg(i + 1).arg(decoded.problem);
            continue;
        }
        // Entries with unknown keys still load; they only block rewriting.
        if (!decoded.unknownKeys.isEmpty() && contents.notRewritable.isEmpty())
            contents.notRewritable = QStringLiteral("动作文件第 %1 项含有 Tolvane 不认识的字段 %2")
                                         .arg(i + 1)
                                         .arg(decoded.unknownKeys.join(QStringLiteral("、")));
        taken.insert(decoded.action->id);
        contents.actions.append(*decoded.action);
    }
    return contents;
}

// Passes change the file's raw JSON entries rather than decoded actions, so entries are written
// back as they stand.
std::optional<QString>
UserActionsFile::rewrite(const std::function<std::optional<QString>(QJsonArray &)> &change) {
    // Read again now: what the user saved a moment ago counts, not what was loaded before.
    QByteArray bytes;
    QFile current(path());
    if (current.exists()) {
        if (current.size() > sizeLimit || !current.open(QIODevice::ReadOnly))
            return QStringLiteral("动作文件无法读取，未写入");
        bytes = current.readAll();
    }
    // With no file, bytes stay empty; parse yields an empty result and change gets an empty array.
    const Contents contents = parse(bytes, m_reserved);
    // Appends the "not written" suffix to the parse reason.
    if (!contents.notRewritable.isEmpty()) return contents.notRewritable + QStringLiteral("，未写入");
    QJsonArray entries = QJsonDocument::fromJson(bytes).array();
    // A refusal from change is returned as is, and nothing is written.
    if (const std::optional<QString> refused = change(entries)) return refused;

    QDir().mkpath(QFileInfo(path()).absolutePath());
    // QSaveFile writes a temporary file and renames it on commit, so a failed write leaves the old
    // file intact.
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("动作文件无法写入");
    // Indented: a file the user also edits by hand.
    file.write(QJsonDocument(entries).toJson(QJsonDocument::Indented));
    if (!file.commit()) return QStringLiteral("动作文件无法写入");
    qCInfo(lcTolvane).noquote() << "launcher actions written:" << entries.size() << "entries";
    return std::nullopt;
}

std::optional<QString> UserActionsFile::append(const LauncherAction &action) {
    return rewrite([&](QJsonArray &entries) -> std::optional<QString> {
        // Checks only the ids present in the file.
        if (indexOf(entries, action.id) >= 0) return QStringLiteral("id 已被占用");
        entries.append(LauncherActionJson::encode(action));
        return std::nullopt;
    });
}

std::optional<QString> UserActionsFile::replace(const QString &id, const LauncherAction &action) {
    return rewrite([&](QJsonArray &entries) -> std::optional<QString> {
        // Looks the entry up by its old id; the new action's own id is written as given.
        const qsizetype index = indexOf(entries, id);
        if (index < 0) return QStringLiteral("动作文件里已没有这个动作");
        entries.replace(index, LauncherActionJson::encode(action));
        return std::nullopt;
    });
}

std::optional<QString> UserActionsFile::remove(const QString &id) {
    return rewrite([&](QJsonArray &entries) -> std::optional<QString> {
        const qsizetype index = indexOf(entries, id);
        if (index < 0) return QStringLiteral("动作文件里已没有这个动作");
        entries.removeAt(index);
        return std::nullopt;
    });
}
