#pragma once

#include "FakeAccessibility.h"
#include "FakeWindowServer.h"
#include "FakeWorkspace.h"
#include "Platform/LinuxProcessLauncher.h"
#include "Platform/ThemeIconSource.h"
#include "Services/AppNotifications.h"
#include "Services/HotKeyCenter.h"
#include "Services/IconLoader.h"
#include "Services/MotionGate.h"
#include "Services/MotionPreference.h"
#include "Views/Shell/ShellContext.h"

#include <optional>

// What the window is built on, for tests: a fake workspace, the real process launcher, a fake
// window server (no windows) and accessibility, a hot key that finds no display to grab it on, as
// offscreen, the test's own notification centre, motion gate and motion preference, and the
// desktop's icons.
struct ShellFixture {
    FakeWorkspace workspace;
    LinuxProcessLauncher processes;
    std::shared_ptr<FakeWindowServer> windowServer = std::make_shared<FakeWindowServer>();
    std::shared_ptr<FakeAccessibility> accessibility = std::make_shared<FakeAccessibility>();
    HotKeyCenter hotKeys;
    AppNotifications notifications;
    MotionGate motion;
    // An X11 session of no particular desktop, as under Xvfb; a test may set another.
    SessionProfile session;
    IconLoader icons{std::make_shared<ThemeIconSource>()};

    ShellFixture();
    // Made on first use: it reads the settings file, which the test may first move to a temporary home.
    MotionPreference &motionPreference();
    ShellContext context();

  private:
    std::optional<MotionPreference> preference;
};
