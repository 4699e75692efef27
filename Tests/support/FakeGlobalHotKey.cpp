/*
 * Keeps the press handler only when the chosen status is 0; registration returns the status either
 * way.
 */
#include "FakeGlobalHotKey.h"

int FakeGlobalHotKey::registerAltSpace(std::function<void()> onPress) {
    if (status == 0) handler = std::move(onPress);
    return status;
}

void FakeGlobalHotKey::unregister() {
    handler = nullptr;
}

// Returns false without effect until registration succeeds, and again after unregister.
bool FakeGlobalHotKey::press() {
    if (!handler) return false;
    handler();
    return true;
}
