/*
 * Builds the platform objects in member order, so the workspace receives an already constructed
 * window server and process launcher.
 */
#include "DesktopPlatform.h"

#include "Platform/AtSpiAccessibility.h"
#include "Platform/DesktopSession.h"

DesktopPlatform::DesktopPlatform()
    : m_windowServer(DesktopSession::createWindowServer()),
      m_accessibility(std::make_shared<AtSpiAccessibility>()),
      m_workspace(m_windowServer.get(), m_processes) {}

DesktopPlatform::~DesktopPlatform() = default;
