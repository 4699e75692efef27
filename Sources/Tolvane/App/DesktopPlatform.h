#pragma once

#include "Platform/AccessibilityProvider.h"
#include "Platform/LinuxProcessLauncher.h"
#include "Platform/LinuxWorkspace.h"
#include "Platform/WindowServer.h"

#include <memory>

// The platform objects of the desktop session, each made once and handed to whoever needs it: the
// session's window server (on X11 the one connection the program shares with Qt), AT-SPI, the
// process launcher and the workspace over them. DesktopSession picks the backend (and the global hot
// key, which only the windowed program takes); the windowed program and the headless commands build
// what they use from here, never a second of each.
class DesktopPlatform {
  public:
    DesktopPlatform();
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform &) = delete;
    DesktopPlatform &operator=(const DesktopPlatform &) = delete;

    const std::shared_ptr<WindowServer> &windowServer() const { return m_windowServer; }
    const std::shared_ptr<AccessibilityProvider> &accessibility() const { return m_accessibility; }
    ProcessLauncher &processes() { return m_processes; }
    Workspace &workspace() { return m_workspace; }

  private:
    std::shared_ptr<WindowServer> m_windowServer;
    std::shared_ptr<AccessibilityProvider> m_accessibility;
    LinuxProcessLauncher m_processes;
    LinuxWorkspace m_workspace;
};
