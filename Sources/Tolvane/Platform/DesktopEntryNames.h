#pragma once

#include <QString>
#include <memory>

// Names of installed applications (XDG desktop entries, read through GIO) for the owners of X
// windows: the entry whose StartupWMClass, desktop-file id or executable matches the window's
// WM_CLASS or its process's executable. Thread-safe; the index of entries is re-read at most once a
// minute, so a scan every few seconds stays cheap.
class DesktopEntryNames {
public:
    DesktopEntryNames();
    ~DesktopEntryNames();

    // The entry's Name for the current locale; empty when no entry matches.
    QString nameFor(const QString &wmClassName, const QString &wmClassClass, const QString &executable);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
