/*
 * Wraps one Linux inotify descriptor for the event loop of the thread that owns it. The
 * constructor opens a nonblocking descriptor with a socket notifier that calls readEvents whenever
 * it is readable; add and remove manage watches on that descriptor; readEvents drains every
 * pending event and emits them as one batch. When inotify_init1 fails the object stays inert:
 * isValid is false, add returns -1 and remove does nothing.
 */
#include "InotifyWatch.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

// The header gives the IN_* masks as plain numbers; these checks fail the build if any of them
// disagrees with sys/inotify.h.
static_assert(InotifyWatch::folderChanges ==
              (IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE | IN_DELETE |
               IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR));
static_assert(InotifyWatch::folderEntries == (IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE | IN_DELETE |
                                              IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR));
static_assert(InotifyWatch::appeared == (IN_CREATE | IN_MOVED_TO));
static_assert(InotifyWatch::isFolder == IN_ISDIR && InotifyWatch::watchGone == IN_IGNORED &&
              InotifyWatch::queueOverflow == IN_Q_OVERFLOW);

// IN_CLOEXEC keeps the descriptor out of child processes; IN_NONBLOCK lets readEvents read until
// the queue is empty without blocking.
InotifyWatch::InotifyWatch(QObject *parent) : QObject(parent), m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (m_fd < 0) return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InotifyWatch::readEvents);
}

InotifyWatch::~InotifyWatch() {
    if (m_fd >= 0) ::close(m_fd);
}

int InotifyWatch::add(const QString &folder, uint32_t mask) {
    if (m_fd < 0) return -1;
    // IN_DONT_FOLLOW: a link inside a working tree must not lead the watch out of it.
    return inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), mask | IN_DONT_FOLLOW);
}

void InotifyWatch::remove(int watch) {
    if (m_fd >= 0 && watch >= 0) inotify_rm_watch(m_fd, watch);
}

// An unreadable file, text that is not a number, or a value of zero or less all give `fallback`.
int InotifyWatch::maximumUserWatches(int fallback) {
    QFile file(QStringLiteral("/proc/sys/fs/inotify/max_user_watches"));
    if (!file.open(QIODevice::ReadOnly)) return fallback;
    bool ok = false;
    const int value = file.readAll().trimmed().toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

void InotifyWatch::readEvents() {
    QList<InotifyEvent> batch;
    alignas(inotify_event) char buffer[16384];
    // The notifier fires once for whatever is queued, so reading repeats until the nonblocking
    // read finds nothing left.
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length <= 0) break; // EAGAIN: all read
        for (ssize_t offset = 0; offset < length;) {
            inotify_event header;
            std::memcpy(&header, buffer + offset, sizeof header);
            InotifyEvent event;
            event.watch = header.wd;
            event.mask = header.mask;
            // len counts the name together with its trailing nul padding; building the QByteArray
            // from a char pointer stops at the first nul, so the padding is dropped. Events about
            // the watched folder itself have len 0 and keep an empty name.
            if (header.len > 0) event.name = QByteArray(buffer + offset + sizeof header);
            batch.append(event);
            // The next event starts after the fixed header plus len: a 16-byte header with len 16
            // moves the offset on by 32.
            offset += ssize_t(sizeof header + header.len);
        }
    }
    // Everything read in one activation goes out in a single signal, and nothing is emitted when
    // the read found no events.
    if (!batch.isEmpty()) Q_EMIT events(batch);
}
