#pragma once

#include "Platform/GlobalHotKey.h"

#include <memory>

// Alt+Space grabbed on the X11 root window (also with NumLock and CapsLock on, which X reports
// as modifiers), its presses read by a native event filter on Qt's xcb connection. Works only when
// the program runs on Qt's xcb platform; anywhere else registering fails with noDisplayStatus.
class X11GlobalHotKey : public GlobalHotKey {
  public:
    X11GlobalHotKey();
    ~X11GlobalHotKey() override;

    int registerAltSpace(std::function<void()> onPress) override;
    void unregister() override;

  private:
    struct Private;
    std::unique_ptr<Private> d;
};
