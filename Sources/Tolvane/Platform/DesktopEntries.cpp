/*
 * Lists installed applications and starts them through GIO. scan() walks each application folder
 * to a fixed depth in name order. One WalkState is shared across all folders, so the first folder
 * to claim a desktop-file id or a file keeps it. Each file GIO accepts becomes a DesktopEntry when
 * it is meant to be shown. launch() reloads the entry by path and swaps in an edited copy when a
 * working directory is requested. It then starts the entry with the given file URIs under a launch
 * context that restores the environment ChildEnvironment captured.
 */
#include "DesktopEntries.h"

#include "ChildEnvironment.h"
#include "Services/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <gio/gdesktopappinfo.h>

#include <memory>

namespace {
constexpr int maxPieces = 3; // two folder levels, then the entry
const QString desktopSuffix = QStringLiteral(".desktop");

// Owning handles that release GLib objects and strings with their matching free functions when
// they leave scope.
template <typename T> struct GObjectDeleter {
    void operator()(T *object) const { g_object_unref(object); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

struct GCharDeleter {
    void operator()(gchar *text) const { g_free(text); }
};
using GCharPtr = std::unique_ptr<gchar, GCharDeleter>;

struct KeyFileDeleter {
    void operator()(GKeyFile *file) const { g_key_file_unref(file); }
};

QString fromUtf8(const char *text) {
    return text ? QString::fromUtf8(text) : QString();
}

// The program Exec runs, past an "env VAR=value" prefix.
QString executableName(GDesktopAppInfo *info) {
    QString program = fromUtf8(g_app_info_get_executable(G_APP_INFO(info)));
    // When the first word of Exec is env, the command line is split again. The program is the
    // first argument that is neither an option nor a VAR=value pair, so "env LANG=C firefox %u"
    // gives "firefox". If splitting fails the result stays "env"; if no argument qualifies it is
    // empty.
    if (QFileInfo(program).fileName() == QStringLiteral("env")) {
        gchar **argv = nullptr;
        if (g_shell_parse_argv(g_app_info_get_commandline(G_APP_INFO(info)), nullptr, &argv, nullptr)) {
            program.clear();
            for (gchar **argument = argv + 1; *argument; ++argument) {
                const QString text = QString::fromUtf8(*argument);
                if (!text.startsWith(QLatin1Char('-')) && !text.contains(QLatin1Char('='))) {
                    program = text;
                    break;
                }
            }
            g_strfreev(argv);
        }
    }
    return QFileInfo(program).fileName();
}

// The entry as listed, or nothing when it is Hidden, NoDisplay or not shown on this desktop.
std::optional<DesktopEntry> shownEntry(GDesktopAppInfo *info, const QString &path, const QString &desktopId) {
    // walk() has already taken the id by this point, so a hidden entry in an earlier folder also
    // hides that id in later folders.
    if (g_desktop_app_info_get_is_hidden(info) || !g_app_info_should_show(G_APP_INFO(info)))
        return std::nullopt;
    DesktopEntry entry;
    entry.desktopId = desktopId;
    entry.path = path;
    entry.name = fromUtf8(g_app_info_get_name(G_APP_INFO(info)));
    // The raw key value is returned without a locale, in a newly allocated string that GCharPtr
    // frees after the copy.
    entry.untranslatedName = fromUtf8(GCharPtr(g_desktop_app_info_get_string(info, "Name")).get());
    entry.iconName = fromUtf8(GCharPtr(g_desktop_app_info_get_string(info, "Icon")).get());
    entry.startupWMClass = fromUtf8(g_desktop_app_info_get_startup_wm_class(info));
    entry.executable = executableName(info);
    entry.categories =
        fromUtf8(g_desktop_app_info_get_categories(info)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return entry;
}

struct WalkState {
    QSet<QString> takenIds;
    QList<DesktopEntry> entries;
    // Canonical paths: a folder reached again through a symbolic link (a loop, or a link to a
    // sibling) is not walked twice, and one file under several names is one application.
    QSet<QString> walkedFolders;
    QSet<QString> entryFiles;
};

// depth is 0 for the folder itself, and subfolders are entered while depth + 1 < 3. The deepest
// entry is therefore "a/b/c.desktop", whose id is "a-b-c.desktop".
void walk(const QString &folder, const QString &relative, int depth, WalkState &state) {
    const QDir here(relative.isEmpty() ? folder : folder + QLatin1Char('/') + relative);
    const QString canonical = here.canonicalPath();
    // A folder that cannot be resolved gives an empty canonical path and is skipped. A folder
    // already reached under any name is not walked again.
    if (canonical.isEmpty() || state.walkedFolders.contains(canonical)) return;
    state.walkedFolders.insert(canonical);
    // Sorted by name so that the walk, and with it every tie, is the same on every run.
    const QFileInfoList items =
        here.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &item : items) {
        const QString itemRelative =
            relative.isEmpty() ? item.fileName() : relative + QLatin1Char('/') + item.fileName();
        if (item.isDir()) {
            if (depth + 1 < maxPieces) walk(folder, itemRelative, depth + 1, state);
            continue;
        }
        if (!item.fileName().endsWith(desktopSuffix)) continue;
        const QString desktopId = QString(itemRelative).replace(QLatin1Char('/'), QLatin1Char('-'));
        // The id is checked before GIO reads the file, so a duplicate in a lower-precedence folder
        // is never parsed.
        if (state.takenIds.contains(desktopId)) continue;
        const QString file = item.canonicalFilePath();
        if (file.isEmpty() || state.entryFiles.contains(file)) continue;
        const QString path = QDir::cleanPath(item.absoluteFilePath());
        GObjectPtr<GDesktopAppInfo> info(g_desktop_app_info_new_from_filename(path.toUtf8().constData()));
        if (!info) continue; // not an application, unreadable, or its program is missing
        // Only files GIO accepts claim the id and the file, so an unreadable entry leaves its id
        // free for a later folder.
        state.takenIds.insert(desktopId);
        state.entryFiles.insert(file);
        if (auto entry = shownEntry(info.get(), path, desktopId)) state.entries.append(*entry);
    }
}

// A copy of the entry that starts in `folder` and is spawned directly, since a D-Bus activated
// application would ignore the working directory.
GDesktopAppInfo *entryStartingIn(GDesktopAppInfo *info, const QString &folder) {
    const char *filename = g_desktop_app_info_get_filename(info);
    if (!filename) return nullptr;
    // The copy is a new object owned by the caller. It is loaded from the entry's own file with
    // translations kept, so its localized names match the original.
    std::unique_ptr<GKeyFile, KeyFileDeleter> keyFile(g_key_file_new());
    if (!g_key_file_load_from_file(keyFile.get(), filename, G_KEY_FILE_KEEP_TRANSLATIONS, nullptr))
        return nullptr;
    g_key_file_set_string(keyFile.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_PATH,
                          folder.toUtf8().constData());
    g_key_file_remove_key(keyFile.get(), G_KEY_FILE_DESKTOP_GROUP, "DBusActivatable", nullptr);
    return g_desktop_app_info_new_from_keyfile(keyFile.get());
}
} // namespace

namespace DesktopEntries {
// Paths are cleaned before duplicates are removed, so "/usr/share/applications/" and
// "/usr/share/applications" count once. The first occurrence keeps its place in the precedence
// order.
QStringList applicationFolders() {
    QStringList folders;
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        folders.append(QDir::cleanPath(folder));
    folders.removeDuplicates();
    return folders;
}

QList<DesktopEntry> scan(const QStringList &folders) {
    WalkState state;
    for (const QString &folder : folders)
        if (QFileInfo(folder).isDir()) walk(QDir::cleanPath(folder), QString(), 0, state);
    return state.entries;
}

namespace {
// GIO starts children with the program's current environment; this context turns it back into
// the one the program was given.
GAppLaunchContext *givenEnvironmentContext() {
    GAppLaunchContext *context = g_app_launch_context_new();
    const QProcessEnvironment given = ChildEnvironment::given();
    const QProcessEnvironment current = QProcessEnvironment::systemEnvironment();
    // Names added to the program's environment since start are unset for the child. Names changed
    // or removed since then are set back to their given values.
    for (const QString &name : current.keys())
        if (!given.contains(name)) g_app_launch_context_unsetenv(context, name.toLocal8Bit().constData());
    for (const QString &name : given.keys())
        if (current.value(name) != given.value(name) || !current.contains(name))
            g_app_launch_context_setenv(context, name.toLocal8Bit().constData(),
                                        given.value(name).toLocal8Bit().constData());
    return context;
}
} // namespace

bool launch(const LaunchRequest &request) {
    GObjectPtr<GDesktopAppInfo> info(g_desktop_app_info_new_from_filename(request.path.toUtf8().constData()));
    if (!info) return false;
    // An empty working directory keeps the entry's own Path and its D-Bus activation.
    if (!request.workingDirectory.isEmpty()) {
        info.reset(entryStartingIn(info.get(), request.workingDirectory));
        if (!info) return false;
    }
    GList *uris = nullptr;
    // The GList borrows each URI's bytes, so uriBytes must live until after the launch.
    // g_list_free releases only the list nodes.
    QList<QByteArray> uriBytes;
    for (const QString &uri : request.fileUris)
        uriBytes.append(uri.toUtf8());
    for (const QByteArray &uri : uriBytes)
        uris = g_list_append(uris, const_cast<char *>(uri.constData()));
    GError *error = nullptr;
    GObjectPtr<GAppLaunchContext> context(givenEnvironmentContext());
    const bool launched = g_app_info_launch_uris(G_APP_INFO(info.get()), uris, context.get(), &error);
    g_list_free(uris);
    // A failure is logged with GIO's message and reported to the caller only through the return
    // value.
    if (error) {
        qCInfo(lcTolvane) << "could not launch" << request.path << ":" << error->message;
        g_error_free(error);
    }
    return launched;
}
} // namespace DesktopEntries
