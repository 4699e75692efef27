#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

// A main-thread watchdog for diagnosis: a light timer that notices when the event loop could not
// run it for longer than the limit, and logs that stall with what ran longest meanwhile (the event
// and the object it went to, as seen by an application-wide event filter). Costs nothing unless
// installed; the program installs it when TOLVANE_STALL_TRACE=1.
class StallWatchdog : public QObject {
    Q_OBJECT
  public:
    static constexpr int tickMs = 10;
    static constexpr int stallLimitMs = 50;

    // Watches the thread it is created on (the main thread); needs the application object.
    explicit StallWatchdog(QObject *parent = nullptr);
    ~StallWatchdog() override;

    // Creates one, owned by the application, when TOLVANE_STALL_TRACE is 1.
    static void installIfRequested();
    // True from the event loop's first turn.
    bool isWatching() const { return m_tick.isActive(); }

  Q_SIGNALS:
    // After each logged stall: its length and what ran longest in it.
    void stalled(int milliseconds, const QString &culprit);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    // One stretch of main-thread time, from one event's start to the next thing seen.
    struct Stretch {
        const char *receiverClass = nullptr; // null: between events (the dispatcher, window system)
        const char *parentClass = nullptr;
        QString receiverName;
        int eventType = 0;
        qint64 nanoseconds = 0;
    };
    void closeStretch();
    void tick();
    static QString describe(const Stretch &stretch);

    QElapsedTimer m_clock;
    QTimer m_tick;
    qint64 m_lastTick = 0;
    qint64 m_stretchStart = 0;
    bool m_idle = false; // the event loop is waiting: that time is no one's
    Stretch m_current;
    Stretch m_longest;
};
