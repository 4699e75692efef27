#pragma once

#include <QString>
#include <QStringList>

// One installed application: a .desktop file of Type=Application, as GIO read it.
struct DesktopEntry {
    QString desktopId; // "org.gnome.Nautilus.desktop": the path below its applications folder, '/' as '-'
    QString path;      // absolute, cleaned (symbolic links stay as they are)
    QString name;      // Name, localized for the current locale
    QString untranslatedName; // Name without a locale
    QString iconName;         // Icon: a theme name or an absolute path; may be empty
    QString startupWMClass;
    QString executable; // base name of the program Exec runs ("firefox-esr")
    QStringList categories;

    bool operator==(const DesktopEntry &) const = default;

    // The desktop-file id without ".desktop" ("org.gnome.Nautilus").
    QString identifier() const;
    bool isTerminalEmulator() const { return categories.contains(QStringLiteral("TerminalEmulator")); }
};
