#pragma once

#include "GitProject.h"

#include <QString>
#include <functional>
#include <optional>

class Workspace;

// Hands a project's remote to the browser and its folder to an application, through the workspace.
class ProjectOpener {
  public:
    explicit ProjectOpener(Workspace *workspace) : m_workspace(workspace) {}

    // Opens the project's remote in the browser and tells `done` (once, maybe right away) nothing
    // when a browser took it, else a message for the user. Only http and https addresses are
    // opened; the outcome is the opener's, known a moment later.
    void openRemote(const GitProject &project,
                    std::function<void(std::optional<QString> failure)> done) const;
    // Opens `path` with the application called `name` ("Cursor", "Terminal").
    bool openPath(const QString &path, const QString &name) const;
    // Why the project's remote has no page a browser could open, in words for the user (a local
    // path, an address without a web form); nothing when openRemote would hand it to the browser.
    static std::optional<QString> whyNoWebPage(const GitProject &project);

  private:
    Workspace *m_workspace;
};
