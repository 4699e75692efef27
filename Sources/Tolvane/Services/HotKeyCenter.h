#pragma once

#include "Platform/GlobalHotKey.h"

#include <QObject>
#include <functional>
#include <memory>

// Owns the registration of the global hot key Option+Space (Alt+Space on Linux), over the key the
// desktop session offers (made at start-up; tests use a fake one). Main thread only.
class HotKeyCenter {
  public:
    explicit HotKeyCenter(std::unique_ptr<GlobalHotKey> key);

    // (Re)registers the hot key; `handler` runs on the main thread, never inside the key event
    // itself, at each press. A refused registration is logged; returns whether the key is ours.
    // Where the desktop answers later (the Wayland portal), `onLateAnswer` then gets whether it is.
    bool registerOptionSpace(std::function<void()> handler, std::function<void(bool ours)> onLateAnswer = {});
    // The key's last status: 0 when ours, else one of GlobalHotKey's failure statuses.
    int status() const { return lastStatus; }
    // Gives the key back and drops the handler.
    void unregister();

  private:
    std::unique_ptr<GlobalHotKey> key;
    std::function<void()> onFire;
    int lastStatus = GlobalHotKey::unregisteredStatus;
    QObject deliveries; // context of queued presses: none arrive after this object is gone
};
