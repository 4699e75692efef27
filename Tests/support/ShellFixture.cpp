#include "ShellFixture.h"

#include "FakeGlobalHotKey.h"

// The hot key centre is built on a fake hot key that reports no display to grab a key on, as under
// offscreen.
ShellFixture::ShellFixture() : hotKeys(std::make_unique<FakeGlobalHotKey>(GlobalHotKey::noDisplayStatus)) {}

MotionPreference &ShellFixture::motionPreference() {
    if (!preference) preference.emplace();
    return *preference;
}

ShellContext ShellFixture::context() {
    // Members are given in ShellContext's order; calling motionPreference() here builds the
    // preference on the first context, after the test has had its chance to move the settings
    // file.
    return {workspace,     processes, windowServer,       accessibility, hotKeys,
            notifications, motion,    motionPreference(), session,       icons};
}
