/*
 * Holds at most one KeyPressFilter calling the given handler: start replaces any earlier one, and
 * stop or destruction removes it.
 */
#include "LocalKeyMonitor.h"

#include "Platform/KeyPressFilter.h"

LocalKeyMonitor::LocalKeyMonitor() = default;

LocalKeyMonitor::~LocalKeyMonitor() = default;

void LocalKeyMonitor::start(std::function<bool(const QKeyEvent &)> handler) {
    stop();
    monitor = std::make_unique<KeyPressFilter>(std::move(handler));
}

void LocalKeyMonitor::stop() {
    monitor.reset();
}
