/*
 * Detects main-thread stalls by checking how late its 10 ms timer fires, and blames the handler
 * with the most time of its own since the previous tick. The application brackets each delivery
 * with eventStarted and eventFinished, which keep a stack of deliveries under way. When a delivery
 * finishes, its total is charged to its parent's nested time, so that own time leaves out the
 * children. The dispatcher's awake and aboutToBlock signals time the stretches spent outside any
 * delivery, so the loop's own work can be blamed too. tick logs and emits a stall, then clears the
 * record.
 */
#include "StallWatchdog.h"

#include "Services/Log.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaEnum>

#include <ctime>

StallWatchdog::StallWatchdog(QObject *parent) : QObject(parent) {
    m_clock.start();
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread())) {
        // Waiting for events is not a stall: only time between waking and waiting counts.
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // An open delivery here means a nested event loop is waiting; that time stays with the
            // delivery, so no outside stretch is closed.
            if (m_deliveries.isEmpty()) noteOutside(m_clock.nsecsElapsed());
            m_outsideSince = -1;
        });
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
            if (m_deliveries.isEmpty()) m_outsideSince = m_clock.nsecsElapsed();
        });
    }
    m_tick.setTimerType(Qt::PreciseTimer);
    m_tick.setInterval(tickMs);
    connect(&m_tick, &QTimer::timeout, this, &StallWatchdog::tick);
    // From the event loop's first turn: building the window before it is start-up, not a stall.
    QTimer::singleShot(0, this, [this] {
        // Both baselines restart here, so the first tick does not count window building as
        // lateness.
        m_lastTick = m_clock.nsecsElapsed();
        m_lastTickCpu = threadCpuNanoseconds();
        m_heaviest = {};
        m_tick.start();
    });
}

StallWatchdog *StallWatchdog::createIfRequested() {
    // Only the exact value "1" turns it on; the application object is the parent and owner.
    if (qEnvironmentVariable("TOLVANE_STALL_TRACE") != QLatin1String("1")) return nullptr;
    qCInfo(lcTolvane) << "stall trace on: main-thread stalls over" << stallLimitMs << "ms are logged";
    return new StallWatchdog(QCoreApplication::instance());
}

void StallWatchdog::noteOutside(qint64 now) {
    if (m_outsideSince < 0) return;
    const qint64 own = now - m_outsideSince;
    // An outside stretch is stored with empty deliveries; describe turns a null class into
    // "outside event delivery".
    if (own > m_heaviest.own) m_heaviest = {Delivery{}, own, Delivery{}, own};
    m_outsideSince = -1;
}

void StallWatchdog::eventStarted(const QObject *receiver, const QEvent *event) {
    const qint64 now = m_clock.nsecsElapsed();
    if (m_deliveries.isEmpty()) noteOutside(now);
    Delivery delivery;
    // Class names are kept as pointers, not copied.
    delivery.receiverClass = receiver->metaObject()->className();
    delivery.parentClass = receiver->parent() ? receiver->parent()->metaObject()->className() : nullptr;
    delivery.receiverName = receiver->objectName();
    delivery.eventType = int(event->type());
    delivery.start = now;
    m_deliveries.append(delivery);
}

void StallWatchdog::eventFinished() {
    if (m_deliveries.isEmpty()) return;
    const qint64 now = m_clock.nsecsElapsed();
    const Delivery finished = m_deliveries.takeLast();
    const qint64 total = now - finished.start;
    const qint64 own = total - finished.nested;
    // Example: outer starts at 0 and inner at 10; inner ends at 40 (total 30, own 30) and adds 30
    // to outer's nested; outer ends at 50 with total 50 and own 20.
    if (!m_deliveries.isEmpty()) m_deliveries.last().nested += total;
    if (own > m_heaviest.own) {
        m_heaviest.delivery = finished;
        m_heaviest.own = own;
        m_heaviest.outermost = m_deliveries.isEmpty() ? finished : m_deliveries.first();
        // Measured when the heaviest one ends, so in the example above this is 40, not outer's
        // full 50.
        m_heaviest.outermostTotal = m_deliveries.isEmpty() ? total : now - m_deliveries.first().start;
    }
    // Only after the outermost delivery ends does outside time start.
    if (m_deliveries.isEmpty()) m_outsideSince = now;
}

QString StallWatchdog::describe(const Delivery &delivery) {
    if (!delivery.receiverClass) return QStringLiteral("outside event delivery");
    // Types outside QEvent::Type, such as user events, have no key and are printed as a number.
    const char *type = QMetaEnum::fromType<QEvent::Type>().valueToKey(delivery.eventType);
    QString text =
        QStringLiteral("%1 → %2").arg(type ? QString::fromLatin1(type) : QString::number(delivery.eventType),
                                      QString::fromLatin1(delivery.receiverClass));
    if (!delivery.receiverName.isEmpty()) text += QStringLiteral(" \"%1\"").arg(delivery.receiverName);
    if (delivery.parentClass) text += QStringLiteral(" in %1").arg(QString::fromLatin1(delivery.parentClass));
    return text;
}

QString StallWatchdog::culprit() const {
    QString text =
        QStringLiteral("%1 (own %2 ms)").arg(describe(m_heaviest.delivery)).arg(m_heaviest.own / 1000000);
    // Two deliveries with the same start and class are taken to be the same one.
    const bool nested = m_heaviest.outermost.start != m_heaviest.delivery.start ||
                        m_heaviest.outermost.receiverClass != m_heaviest.delivery.receiverClass;
    if (nested)
        text += QStringLiteral(", within %1 (%2 ms)")
                    .arg(describe(m_heaviest.outermost))
                    .arg(m_heaviest.outermostTotal / 1000000);
    return text;
}

qint64 StallWatchdog::threadCpuNanoseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

void StallWatchdog::tick() {
    const qint64 now = m_clock.nsecsElapsed();
    const qint64 cpu = threadCpuNanoseconds();
    // Example: 75 ms between ticks gives 75 − 10 = 65 late, which is over the 50 ms limit; the
    // division truncates.
    const qint64 lateMs = (now - m_lastTick) / 1000000 - tickMs;
    const qint64 cpuMs = (cpu - m_lastTickCpu) / 1000000;
    m_lastTick = now;
    m_lastTickCpu = cpu;
    if (lateMs > stallLimitMs) {
        const QString what = culprit();
        qCInfo(lcTolvane).noquote() << "stall" << lateMs << "ms (on CPU" << cpuMs << "ms); longest:" << what;
        Q_EMIT stalled(int(lateMs), what);
    }
    // Cleared on every tick, logged or not, so a stall names only what ran since the previous
    // tick.
    m_heaviest = {};
}
