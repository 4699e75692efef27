#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The user-settings store: $XDG_CONFIG_HOME/Tolvane/Tolvane.conf (INI), keys named exactly as
// the features name them ("sidebarExpanded", "launcher.triggerCounts", …). Every QSettings of
// the same file shares one in-memory copy; sync() writes it through a temporary file.
class UserDefaults {
public:
    static QString filePath();
    static std::unique_ptr<QSettings> open();
};
