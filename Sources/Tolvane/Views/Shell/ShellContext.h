#pragma once

#include "Services/SessionProfile.h"

#include <memory>

class AccessibilityProvider;
class AppNotifications;
class HotKeyCenter;
class IconLoader;
class MotionGate;
class MotionPreference;
class ProcessLauncher;
class WindowServer;
class Workspace;

// What the window is built on, made once at start-up and handed down to the catalogs and pages that
// use it: the session's platform objects and the program-wide channels. All of it must outlive the
// window.
struct ShellContext {
    Workspace &workspace;
    ProcessLauncher &processes;
    std::shared_ptr<WindowServer> windowServer;
    std::shared_ptr<AccessibilityProvider> accessibility;
    HotKeyCenter &hotKeys;
    AppNotifications &notifications;
    MotionGate &motion;
    MotionPreference &motionPreference;
    // The desktop session: its backend and desktop, for every text and rule that depends on them.
    SessionProfile session;
    IconLoader &icons;
};
