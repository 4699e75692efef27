#pragma once

#include "DesktopEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

// The XDG application folders and their .desktop files, read and launched through GIO.
namespace DesktopEntries {
// $XDG_DATA_HOME/applications, then each $XDG_DATA_DIRS/*/applications: XDG precedence.
QStringList applicationFolders();
// The application entries of `folders`, each walked down to two folder levels below it (an entry
// is found at most three path pieces deep), hidden files skipped. One entry per desktop-file id:
// the first folder wins, and a Hidden entry there hides the id everywhere. Entries that are
// Hidden, NoDisplay, not shown on this desktop, or whose TryExec or Exec program is missing
// are left out. A folder or file reached again through symbolic links (by its canonical path)
// counts once, so a link loop lists nothing twice.
QList<DesktopEntry> scan(const QStringList &folders);

struct LaunchRequest {
    QString path;             // the .desktop file
    QStringList fileUris;     // handed to Exec's %f / %u field codes
    QString workingDirectory; // replaces the entry's Path when set
};
// Starts the application; false when the entry cannot be read or started.
bool launch(const LaunchRequest &request);
} // namespace DesktopEntries
