#pragma once

class QCoreApplication;

// `tolvane windows`: one scan of the window catalog, without Tolvane's own windows, printed as
// compact JSON:
// {"windows":[…],"isAccessibilityTrusted":…,"isScreenCaptureTrusted":…,"canReadCGWindowNames":…}
int runWindowsCommand(QCoreApplication &app);
