/*
 * Measures main-thread stalls by comparing the real spacing of a 10 ms precise timer with its
 * interval, and blames the longest stretch of work seen since the previous tick. The
 * application-wide event filter opens a stretch at each event, and the dispatcher's awake and
 * aboutToBlock signals close it. m_idle keeps time spent blocked waiting out of every stretch.
 * Each tick reports when it is later than the limit, then clears m_longest, so each report covers
 * only its own interval.
 */
#include "StallWatchdog.h"

#include "Services/Log.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaEnum>

StallWatchdog::StallWatchdog(QObject *parent) : QObject(parent) {
    m_clock.start();
    // The filter on the application object sees every event sent to any object, which is how each
    // stretch learns its receiver.
    QCoreApplication::instance()->installEventFilter(this);
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread())) {
        // Waiting for events is not a stall: only time between waking and waiting is counted.
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            closeStretch();
            m_idle = true;
        });
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
            closeStretch();
            m_idle = false;
            // Until the next event arrives, the stretch after waking has no receiver, so
            // describe() calls it outside event delivery.
            m_current = {};
        });
    }
    m_tick.setTimerType(Qt::PreciseTimer);
    m_tick.setInterval(tickMs);
    connect(&m_tick, &QTimer::timeout, this, &StallWatchdog::tick);
    // From the event loop's first turn: building the window before it is start-up, not a stall.
    QTimer::singleShot(0, this, [this] {
        // Resetting the baseline here keeps the time before the loop first ran from counting as
        // lateness on the first tick.
        m_lastTick = m_clock.nsecsElapsed();
        m_longest = {};
        m_tick.start();
    });
}

StallWatchdog::~StallWatchdog() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void StallWatchdog::installIfRequested() {
    if (qEnvironmentVariable("TOLVANE_STALL_TRACE") != QLatin1String("1")) return;
    new StallWatchdog(QCoreApplication::instance());
    qCInfo(lcTolvane) << "stall trace on: main-thread stalls over" << stallLimitMs << "ms are logged";
}

void StallWatchdog::closeStretch() {
    const qint64 now = m_clock.nsecsElapsed();
    // Idle time closes with no length recorded, so only busy stretches can become the longest.
    if (!m_idle) {
        m_current.nanoseconds = now - m_stretchStart;
        if (m_current.nanoseconds > m_longest.nanoseconds) m_longest = m_current;
    }
    m_stretchStart = now;
}

bool StallWatchdog::eventFilter(QObject *watched, QEvent *event) {
    // Events for objects of other threads are delivered on those threads and do not hold up this
    // loop.
    if (watched->thread() != thread()) return false;
    closeStretch();
    m_idle = false;
    m_current.receiverClass = watched->metaObject()->className();
    m_current.parentClass = watched->parent() ? watched->parent()->metaObject()->className() : nullptr;
    m_current.receiverName = watched->objectName();
    m_current.eventType = int(event->type());
    return false;
}

QString StallWatchdog::describe(const Stretch &stretch) {
    if (!stretch.receiverClass) return QStringLiteral("outside event delivery");
    const char *type = QMetaEnum::fromType<QEvent::Type>().valueToKey(stretch.eventType);
    QString text =
        QStringLiteral("%1 → %2").arg(type ? QString::fromLatin1(type) : QString::number(stretch.eventType),
                                      QString::fromLatin1(stretch.receiverClass));
    if (!stretch.receiverName.isEmpty()) text += QStringLiteral(" \"%1\"").arg(stretch.receiverName);
    if (stretch.parentClass) text += QStringLiteral(" in %1").arg(QString::fromLatin1(stretch.parentClass));
    return text;
}

void StallWatchdog::tick() {
    const qint64 now = m_clock.nsecsElapsed();
    // Lateness is the gap beyond the interval. A tick arriving 75 ms after the last one is 65 ms
    // late, which is over the 50 ms limit, so it is logged.
    const qint64 lateMs = (now - m_lastTick) / 1000000 - tickMs;
    m_lastTick = now;
    if (lateMs > stallLimitMs) {
        const QString culprit =
            QStringLiteral("%1 (%2 ms)").arg(describe(m_longest)).arg(m_longest.nanoseconds / 1000000);
        qCInfo(lcTolvane).noquote() << "stall" << lateMs << "ms; longest:" << culprit;
        Q_EMIT stalled(int(lateMs), culprit);
    }
    m_longest = {};
}
