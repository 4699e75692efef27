#pragma once

#include "DesktopEntry.h"

#include <QList>
#include <QString>
#include <optional>

// A process (on Wayland: an app id) that owns at least one managed top-level window.
struct RunningApplication {
    qint64 pid = 0;           // 0 on wlroots, where the app id stands in for the process
    QList<quint32> windowIds; // front-most first; never empty
    // The entry's localized Name, else the WM_CLASS class, else the process name.
    QString name;
    std::optional<DesktopEntry> entry; // the installed application it was matched to

    bool operator==(const RunningApplication &) const = default;

    // The desktop-file id without ".desktop"; empty without an entry.
    QString identifier() const { return entry ? entry->identifier() : QString(); }
};
