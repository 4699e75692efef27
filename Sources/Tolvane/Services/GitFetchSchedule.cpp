/*
 * Marks a fetch as due at each tick of an interval timer. The catalog's fetchAll runs only when a
 * due fetch meets a visible window on an unmetered connection. Both the timer and the gate's
 * changed signal call fetchIfDue, so a fetch that fell due while the window was hidden runs as
 * soon as it is seen again.
 */
#include "GitFetchSchedule.h"

#include "GitProjectCatalog.h"
#include "Log.h"
#include "MotionGate.h"
#include "ProgramSettings.h"

#include <algorithm>
#include <atomic>

namespace {
// Atomic so tests can shorten the minute from their own thread.
std::atomic_int minuteMs = 60 * 1000;
}

GitFetchSchedule::GitFetchSchedule(GitProjectCatalog &catalog, MotionGate &gate,
                                   std::unique_ptr<NetworkCost> cost, QObject *parent)
    : QObject(parent), m_catalog(catalog), m_gate(gate), m_cost(std::move(cost)),
      m_minutes(storedIntervalMinutes()) {
    // The timer repeats, so a new fetch falls due at each interval.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_due = true;
        fetchIfDue();
    });
    connect(&gate, &MotionGate::changed, this, &GitFetchSchedule::fetchIfDue);
    restart();
}

GitFetchSchedule::~GitFetchSchedule() = default;

int GitFetchSchedule::storedIntervalMinutes() {
    const int stored = ProgramSettings::open()->value(QString::fromLatin1(intervalKey), 0).toInt();
    // A stored value outside the choices, such as 30, reads as 0, which is off.
    return std::find(std::begin(choices), std::end(choices), stored) != std::end(choices) ? stored : 0;
}

QString GitFetchSchedule::choiceText(int minutes) {
    if (minutes <= 0) return QStringLiteral("关闭");
    if (minutes == 60) return QStringLiteral("每小时");
    return QStringLiteral("每 %1 分钟").arg(minutes);
}

void GitFetchSchedule::setMinuteForTesting(int milliseconds) {
    minuteMs.store(milliseconds);
}

void GitFetchSchedule::setIntervalMinutes(int minutes) {
    // Choosing the current value again neither stores it nor resets the count.
    if (minutes == m_minutes) return;
    m_minutes = minutes;
    ProgramSettings::store(m_writer, {{QString::fromLatin1(intervalKey), minutes}});
    restart();
    Q_EMIT intervalChanged();
}

void GitFetchSchedule::restart() {
    m_due = false;
    m_timer.stop();
    // 0 leaves the timer stopped; 15 starts a repeating timer of 15 × 60,000 = 900,000 ms.
    if (m_minutes > 0) m_timer.start(m_minutes * minuteMs.load());
}

void GitFetchSchedule::fetchIfDue() {
    if (!m_due || !m_gate.isSeen()) return;
    // Cleared before the metered check, so a skipped fetch waits for the next interval instead of
    // retrying on every gate change.
    m_due = false;
    if (m_cost && m_cost->isMetered()) {
        qCInfo(lcTolvane, "periodic fetch skipped: the connection is metered");
        return;
    }
    m_catalog.fetchAll();
}
