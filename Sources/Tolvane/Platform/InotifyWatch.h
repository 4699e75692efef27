#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;

// One event of the kernel's file-change notification (inotify): the watch it concerns, what
// happened (IN_* bits) and the name of the entry in the watched folder, if any.
struct InotifyEvent {
    int watch = -1;
    uint32_t mask = 0;
    QByteArray name;
};

// An inotify instance read through the event loop of the thread it lives in. Watches are added and
// removed on that thread; the kernel's limit on watches per user is shared with every other
// program (see maximumUserWatches).
class InotifyWatch : public QObject {
    Q_OBJECT
  public:
    // What a folder watch reports: entries created, deleted, moved, written or changed.
    static constexpr uint32_t folderChanges = 0x00000002 /*IN_MODIFY*/ | 0x00000004 /*IN_ATTRIB*/ |
                                              0x00000008 /*IN_CLOSE_WRITE*/ | 0x00000040 /*IN_MOVED_FROM*/ |
                                              0x00000080 /*IN_MOVED_TO*/ | 0x00000100 /*IN_CREATE*/ |
                                              0x00000200 /*IN_DELETE*/ | 0x00000400 /*IN_DELETE_SELF*/ |
                                              0x00000800 /*IN_MOVE_SELF*/ | 0x01000000 /*IN_ONLYDIR*/;
    // Folder entries only appearing and vanishing (a scan root's project folders).
    static constexpr uint32_t folderEntries =
        0x00000040 | 0x00000080 | 0x00000100 | 0x00000200 | 0x00000400 | 0x00000800 | 0x01000000;
    static constexpr uint32_t appeared = 0x00000100 | 0x00000080; // IN_CREATE, IN_MOVED_TO
    static constexpr uint32_t isFolder = 0x40000000;              // IN_ISDIR
    static constexpr uint32_t watchGone = 0x00008000;             // IN_IGNORED
    static constexpr uint32_t queueOverflow = 0x00004000;         // IN_Q_OVERFLOW

    explicit InotifyWatch(QObject *parent = nullptr);
    ~InotifyWatch() override;
    bool isValid() const { return m_fd >= 0; }
    // The watch number, or -1 (no such folder, no permission, the user's limit reached). The same
    // folder added twice gives the same number.
    int add(const QString &folder, uint32_t mask);
    void remove(int watch);
    // /proc/sys/fs/inotify/max_user_watches, or `fallback` when it cannot be read.
    static int maximumUserWatches(int fallback = 8192);

  Q_SIGNALS:
    void events(const QList<InotifyEvent> &events);

  private:
    void readEvents();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
