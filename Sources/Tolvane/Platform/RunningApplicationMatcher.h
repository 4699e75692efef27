#pragma once

#include "DesktopEntry.h"
#include "RunningApplication.h"
#include "RunningWindowsProvider.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>

// Groups managed windows by owning process and finds each process's installed application: by
// StartupWMClass against WM_CLASS, then by desktop-file id (whole, then its last dotted part)
// against WM_CLASS, then by the program Exec runs against the process's executable.
class RunningApplicationMatcher {
  public:
    using ExecutableNames = std::function<QStringList(qint64 pid)>;
    using CommandName = std::function<QString(qint64 pid)>;

    // Without process readers, /proc is read.
    explicit RunningApplicationMatcher(QList<DesktopEntry> entries, ExecutableNames executableNames = {},
                                       CommandName commandName = {});

    // `owners` front-most first; the result keeps that order by each process's top-most window.
    QList<RunningApplication> match(const QList<RunningWindowOwner> &owners) const;
    // The installed application of one owner; null when none matches.
    const DesktopEntry *entryFor(const RunningWindowOwner &owner) const;

  private:
    QList<DesktopEntry> m_entries;
    ExecutableNames m_executableNames;
    CommandName m_commandName;
    // Lower-cased keys; values index m_entries, the first entry in scan order winning.
    QHash<QString, qsizetype> m_byWMClass;
    QHash<QString, qsizetype> m_byIdentifier;
    // The last part of a reverse-DNS id: GTK 3 names org.gnome.Nautilus's windows "nautilus".
    QHash<QString, qsizetype> m_byIdentifierTail;
    QHash<QString, qsizetype> m_byExecutable; // case kept: file names
};
