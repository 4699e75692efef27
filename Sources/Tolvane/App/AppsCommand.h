#pragma once

class QCoreApplication;

// `tolvane apps`: one full reload of the application catalog, printed as compact JSON
// {"apps":[{"id":…,"name":…,"url":…,"bundleIdentifier":…,"isRunning":…,"iconName":…},…]}.
// The session's window server tells which applications run; without one (no X11) none is running.
int runAppsCommand(QCoreApplication &app);
