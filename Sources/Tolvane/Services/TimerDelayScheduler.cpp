/*
 * Runs each delayed call once through a precise single-shot QTimer.
 */
#include "TimerDelayScheduler.h"

#include <QTimer>

void TimerDelayScheduler::start(int milliseconds, std::function<void()> fire) {
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &m_context, std::move(fire));
}
