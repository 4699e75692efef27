/*
 * Pending calls wait in an unsorted list with their due time on a manual clock and a sequence
 * number, and advance() runs them one by one in due order as the clock moves.
 */
#include "ManualDelayScheduler.h"

#include <algorithm>

void ManualDelayScheduler::start(int milliseconds, std::function<void()> fire) {
    // A negative delay is clamped to zero, so nothing is ever due before the current time; m_order
    // breaks ties in scheduling order.
    m_calls.append({m_now + std::max(milliseconds, 0), m_order++, std::move(fire)});
}

void ManualDelayScheduler::advance(int milliseconds) {
    const qint64 target = m_now + milliseconds;
    for (;;) {
        // The list is rescanned after each call, so calls scheduled by a call that just fired are
        // found too if they fall inside the step.
        const auto next = std::min_element(m_calls.begin(), m_calls.end(), [](const Call &a, const Call &b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == m_calls.end() || next->due > target) break;
        m_now = next->due;
        // The callback is moved out and its entry erased before it runs, so a callback that
        // schedules more calls cannot invalidate the iterator.
        const std::function<void()> fire = std::move(next->fire);
        m_calls.erase(next);
        fire();
    }
    // The clock ends at the target even when nothing fell due: from 0 with one call due at 50,
    // advance(100) runs it at 50 and leaves the clock at 100.
    m_now = target;
}
