#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>

// Writes the support files on a thread of its own, so the main thread never waits for the disk.
// Writes run one at a time in the order first asked; a newer write of the same file replaces one
// that has not started yet, so the latest content wins. Each write is a whole job (it may re-read
// the file and merge), done atomically by the job itself.
class SupportFileWriter {
  public:
    // `context` receives the completion callbacks on its own thread; it must outlive the writer
    // (the writer is a member of it).
    explicit SupportFileWriter(QObject *context);
    // Finishes every write already asked for.
    ~SupportFileWriter();
    SupportFileWriter(const SupportFileWriter &) = delete;
    SupportFileWriter &operator=(const SupportFileWriter &) = delete;

    void write(const QString &fileName, std::function<void()> job);
    // Calls `done` on the context's thread once every write asked for so far has landed.
    void whenWritten(std::function<void()> done);
    // Blocks until everything asked for has landed.
    void waitForWrites();

  private:
    struct Pending {
        std::function<void()> job;
        std::function<void()> done;
    };
    void enqueue(const QString &key, Pending pending);
    void drain();

    QObject *m_context;
    QMutex m_mutex;
    QList<QString> m_order;
    QHash<QString, Pending> m_pending;
    bool m_draining = false;
    quint64 m_barriers = 0;
    QThreadPool m_thread;
};
