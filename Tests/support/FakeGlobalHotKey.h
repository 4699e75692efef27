#pragma once

#include "Platform/GlobalHotKey.h"

// A hot key that registers with the status the test chooses and is "pressed" by press().
class FakeGlobalHotKey : public GlobalHotKey {
  public:
    explicit FakeGlobalHotKey(int status = 0) : status(status) {}

    int registerAltSpace(std::function<void()> onPress) override;
    void unregister() override;
    // Runs the registered press handler, as the X11 key would; false when nothing is registered.
    bool press();
    bool isRegistered() const { return bool(handler); }

    int status;

  private:
    std::function<void()> handler;
};
