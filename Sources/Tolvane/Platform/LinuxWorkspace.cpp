/*
 * Implements the Linux workspace on three collaborators: a process launcher for xdg-open, detached
 * commands and openers, the session D-Bus for revealing files, and an optional running-windows
 * provider. Desktop entries are scanned and cached together with a matcher under a mutex; matcher
 * and knownApplications scan only when nothing is cached, while installedApplications always scans
 * and replaces the cache. Running applications are the window owners matched against those
 * entries, and opening a path with a named application resolves the name to an entry, else to a
 * command on PATH, with terminals handled apart.
 */
#include "LinuxWorkspace.h"

#include "DesktopEntries.h"
#include "ProcessLauncher.h"
#include "RunningApplicationMatcher.h"
#include "RunningWindowsProvider.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {
// How long the FileManager1 call may wait for a reply before it counts as failed and the parent
// folder is opened instead.
constexpr int fileManagerTimeoutMs = 5000;

// Two passes, so an id match anywhere in the list wins over a name match: identifiers and desktop
// ids first, then translated and untranslated names, all ignoring case. The pointer refers into
// entries and is valid only while that list lives.
const DesktopEntry *findByName(const QList<DesktopEntry> &entries, const QString &name) {
    for (const DesktopEntry &entry : entries)
        if (entry.identifier().compare(name, Qt::CaseInsensitive) == 0 ||
            entry.desktopId.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
    for (const DesktopEntry &entry : entries)
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0 ||
            entry.untranslatedName.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}
} // namespace

LinuxWorkspace::LinuxWorkspace(RunningWindowsProvider *windows, ProcessLauncher &processes)
    : m_windows(windows), m_processes(processes) {}

LinuxWorkspace::~LinuxWorkspace() = default;

bool LinuxWorkspace::openUrl(const QString &url, Outcome done) {
    return openUrlWith(m_processes, url, std::move(done));
}

bool LinuxWorkspace::openUrlWith(ProcessLauncher &processes, const QString &url, Outcome done) {
    // xdg-open through the launcher rather than QDesktopServices, whose child would inherit the
    // web engine's environment. Its exit status says whether any program took the address.
    const QUrl parsed(url, QUrl::StrictMode);
    QString address;
    // A strictly valid URL with a scheme goes fully encoded, e.g. a space becomes %20.
    if (parsed.isValid() && !parsed.scheme().isEmpty()) {
        address = parsed.toString(QUrl::FullyEncoded);
    } else {
        // Well-formed addresses QUrl cannot hold go to xdg-open as written, but only with a
        // scheme: xdg-open would take anything else for a file to open.
        static const QRegularExpression absolute(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:[^\\s]+$"));
        // Without a leading scheme and colon, e.g. "notes.txt", nothing is started and false is
        // returned.
        if (!absolute.match(url).hasMatch()) return false;
        address = url;
    }
    // The return value says only that xdg-open was asked; done later learns whether it took the
    // address, and an empty done is skipped.
    processes.startOpener(QStringLiteral("xdg-open"), {address}, openerSettleMs, [done](bool opened) {
        if (done) done(opened);
    });
    return true;
}

void LinuxWorkspace::revealInFileManager(const QString &path, Outcome done) {
    const QFileInfo item(QDir::cleanPath(path));
    // The fallback opens the folder holding the item, not the item itself.
    const QString parentFolder = QUrl::fromLocalFile(item.absolutePath()).toString(QUrl::FullyEncoded);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus, the folder is opened through xdg-open straight away.
    if (!bus.isConnected()) {
        openUrl(parentFolder, std::move(done));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of file URIs and a startup id, left empty here.
    call << QStringList{QUrl::fromLocalFile(item.absoluteFilePath()).toString()} << QString();
    // Asynchronous: activating a file manager may take a while, and the window must not freeze.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, fileManagerTimeoutMs));
    // On an error or timeout the folder is opened instead. The lambda holds the launcher by
    // pointer, not the workspace, so only the launcher must still exist when the reply comes; the
    // watcher deletes itself after.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                     [processes = &m_processes, parentFolder, done](QDBusPendingCallWatcher *reply) {
                         if (!reply->isError()) {
                             if (done) done(true);
                         } else {
                             openUrlWith(*processes, parentFolder, done);
                         }
                         reply->deleteLater();
                     });
}

QList<DesktopEntry> LinuxWorkspace::installedApplications() {
    // Scanning and building the matcher run outside the lock; only the paired assignment is
    // guarded, so entries and matcher always come from the same scan.
    const QList<DesktopEntry> entries = DesktopEntries::scan(DesktopEntries::applicationFolders());
    auto matcher = std::make_shared<const RunningApplicationMatcher>(entries);
    QMutexLocker locker(&m_mutex);
    m_entries = entries;
    m_matcher = std::move(matcher);
    return entries;
}

std::shared_ptr<const RunningApplicationMatcher> LinuxWorkspace::matcher() {
    {
        QMutexLocker locker(&m_mutex);
        // The lock is released before scanning, since installedApplications takes it itself and
        // QMutex is not recursive.
        if (m_matcher) return m_matcher;
    }
    installedApplications();
    QMutexLocker locker(&m_mutex);
    // The cache is read again under the lock and may by then hold another thread's newer scan.
    return m_matcher;
}

QList<DesktopEntry> LinuxWorkspace::knownApplications() {
    {
        QMutexLocker locker(&m_mutex);
        if (m_matcher) return m_entries;
    }
    return installedApplications();
}

QList<RunningApplication> LinuxWorkspace::runningApplications() {
    // No provider or no owners means nothing is running, and the matcher is not built.
    if (!m_windows) return {};
    const QList<RunningWindowOwner> owners = m_windows->runningWindowOwners();
    if (owners.isEmpty()) return {};
    return matcher()->match(owners);
}

bool LinuxWorkspace::activate(const RunningApplication &application) {
    if (!m_windows || application.windowIds.isEmpty()) return false;
    // Only the application's first listed window is activated.
    return m_windows->activateWindow(application.windowIds.constFirst());
}

QString LinuxWorkspace::applicationFile(const QString &id) {
    // Ids resolve through our own walk, so they mean what the applications grid shows.
    const QList<DesktopEntry> entries = knownApplications();
    // Matches exactly and with case, unlike findByName.
    for (const DesktopEntry &entry : entries)
        if (entry.desktopId == id || entry.identifier() == id) return entry.path;
    return {};
}

bool LinuxWorkspace::launchApplication(const QString &idOrPath) {
    // An absolute path is taken as a desktop file as given; anything else is looked up as an id,
    // and an unknown id fails.
    const QString path = QDir::isAbsolutePath(idOrPath) ? idOrPath : applicationFile(idOrPath);
    return !path.isEmpty() && DesktopEntries::launch({path, {}, {}});
}

bool LinuxWorkspace::openPathWithApplication(const QString &path, const QString &appName) {
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // "Terminal" in any case opens a terminal in the target instead of looking up an entry.
    if (appName.compare(QStringLiteral("Terminal"), Qt::CaseInsensitive) == 0) return openInTerminal(target);
    const QList<DesktopEntry> entries = knownApplications();
    const DesktopEntry *entry = findByName(entries, appName);
    if (!entry) return openWithCommand(target, appName);
    // A terminal emulator gets the target in the slot openInTerminal fills with its folder; any
    // other entry gets it as a file URL argument.
    if (entry->isTerminalEmulator()) return DesktopEntries::launch({entry->path, {}, target});
    return DesktopEntries::launch({entry->path, {QUrl::fromLocalFile(target).toString()}, {}});
}

bool LinuxWorkspace::openWithCommand(const QString &target, const QString &appName) {
    // Editors installed from a tarball or AppImage often bring only their command ("cursor").
    const QString command = QStandardPaths::findExecutable(appName.toLower());
    return !command.isEmpty() && m_processes.startDetached(command, {target});
}

bool LinuxWorkspace::openInTerminal(const QString &folder) {
    // Debian's alternatives name the user's chosen terminal; without them, the first one installed.
    const QString alternative = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
    // Started with no arguments, in the folder as its working directory.
    if (!alternative.isEmpty()) return m_processes.startDetached(alternative, {}, folder);
    const QList<DesktopEntry> entries = knownApplications();
    // Otherwise the first terminal entry in scan order is used.
    for (const DesktopEntry &entry : entries)
        if (entry.isTerminalEmulator()) return DesktopEntries::launch({entry.path, {}, folder});
    return false;
}
