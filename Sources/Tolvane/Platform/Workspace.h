#pragma once

#include "DesktopEntry.h"
#include "RunningApplication.h"

#include <QList>
#include <QString>
#include <functional>

// The desktop's workspace: opening URLs and folders, the installed and the running applications,
// activating and launching them. installedApplications() and runningApplications() are safe on any
// thread (catalogs call them from background tasks); everything else runs on the main thread.
class Workspace {
  public:
    virtual ~Workspace() = default;

    // Reports, on the main thread, whether an opening really happened.
    using Outcome = std::function<void(bool opened)>;

    // Hands the URL text (see UrlText::isValid) to its default handler; false at once when it is
    // no address to hand over. Otherwise `done`, when given, hears later whether the handler took
    // it (the opener's exit status).
    virtual bool openUrl(const QString &url, Outcome done = {}) = 0;
    // Shows the file or folder selected in the file manager, else opens its parent folder; `done`,
    // when given, hears whether either worked.
    virtual void revealInFileManager(const QString &path, Outcome done = {}) = 0;

    // The application entries of the XDG application folders, in XDG precedence, one per
    // desktop-file id, without Hidden or NoDisplay ones. Walks the disk: not on the main thread.
    virtual QList<DesktopEntry> installedApplications() = 0;
    // Processes owning managed windows, front-most first, matched to installed applications.
    // Empty without an X11 window manager.
    virtual QList<RunningApplication> runningApplications() = 0;
    // The .desktop file of a desktop-file id (with or without ".desktop"), as launchApplication
    // resolves it; empty when there is none. May walk the disk: not on the main thread.
    virtual QString applicationFile(const QString &id) = 0;
    // Brings the application's top-most window to the front.
    virtual bool activate(const RunningApplication &application) = 0;
    // Starts the application of a desktop-file id (with or without ".desktop") or of a .desktop
    // file's absolute path; false when there is no such application or it could not be started.
    // An id is resolved through applicationFile, which may walk the disk: the main thread passes
    // a path.
    virtual bool launchApplication(const QString &idOrPath) = 0;
    // Opens `path` with the application called `appName`: a desktop-file id or Name, ignoring case;
    // "Terminal" is the user's terminal emulator, which starts in `path`. False when not found.
    virtual bool openPathWithApplication(const QString &path, const QString &appName) = 0;
};
