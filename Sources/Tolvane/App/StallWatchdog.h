#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

// A main-thread watchdog for diagnosis: a light timer that notices when the event loop could not
// run it for longer than the limit, and logs that stall with what ran: the event whose own work
// (its handler, without the events it sent on) took longest, the outermost delivery it ran in, and
// how much of the stall the thread spent on the CPU (little means it waited: a blocking call, the
// GPU, or a busy machine). The application reports every delivery (TolvaneApplication); the program
// installs the watchdog when TOLVANE_STALL_TRACE=1.
class StallWatchdog : public QObject {
    Q_OBJECT
  public:
    static constexpr int tickMs = 10;
    static constexpr int stallLimitMs = 50;

    // Watches the thread it is created on (the main thread).
    explicit StallWatchdog(QObject *parent = nullptr);

    // One, owned by the application, when TOLVANE_STALL_TRACE is 1; else none.
    static StallWatchdog *createIfRequested();
    // True from the event loop's first turn.
    bool isWatching() const { return m_tick.isActive(); }

    // Around the delivery of each event on the watched thread.
    void eventStarted(const QObject *receiver, const QEvent *event);
    void eventFinished();

  Q_SIGNALS:
    // After each logged stall: its length and what ran in it.
    void stalled(int milliseconds, const QString &culprit);

  private:
    struct Delivery {
        const char *receiverClass = nullptr; // null: outside any delivery (the loop itself)
        const char *parentClass = nullptr;
        QString receiverName;
        int eventType = 0;
        qint64 start = 0;
        qint64 nested = 0; // time spent in deliveries made from this one
    };
    struct Heaviest {
        Delivery delivery;
        qint64 own = 0;
        Delivery outermost;
        qint64 outermostTotal = 0;
    };
    void noteOutside(qint64 now);
    void tick();
    static QString describe(const Delivery &delivery);
    QString culprit() const;
    static qint64 threadCpuNanoseconds();

    QElapsedTimer m_clock;
    QTimer m_tick;
    qint64 m_lastTick = 0;
    qint64 m_lastTickCpu = 0;     // the thread's CPU time, nanoseconds
    qint64 m_outsideSince = 0;    // awake and in no delivery since then; -1 while waiting for events
    QList<Delivery> m_deliveries; // the ones under way, outermost first
    Heaviest m_heaviest;          // since the last tick
};
