#pragma once

#include <QHash>
#include <QJsonObject>
#include <QRectF>
#include <QString>

// One ordinary on-screen window of another program, as the window catalog lists it.
struct OpenWindowItem {
    quint32 id = 0;           // equal to windowNumber
    quint32 windowNumber = 0; // the X window id
    qint32 ownerPID = 0;      // 0 where the server does not tell (wlroots)
    QString appId;            // the Wayland app id; empty on X11
    QString ownerName;        // "未知应用" when the server gives none
    QString cgTitle;          // the server's title exactly as given; empty when none
    QString axTitle;          // trimmed title from the accessibility interface; empty unless enriched
    QRectF bounds;            // frame in root coordinates, logical pixels; null where unknown
    QString iconName;         // the owning application's icon: a theme name or a file path; may be empty
    qint32 layer = 0;         // always 0 for listed windows
    bool isOnScreen = true;   // always true for listed windows

    bool operator==(const OpenWindowItem &) const = default;

    // The trimmed server title, else the trimmed accessibility title (may be empty).
    QString title() const;
    // title(), else the owner name, else "未命名窗口".
    QString displayTitle() const;
    bool hasRealTitle() const;
    // Rounded width and height joined by "×", e.g. 1440×900; empty when the size is unknown.
    QString sizeLabel() const;

    // Every field, with the derived titles and size label for diagnostics.
    QJsonObject toJson() const;
};

size_t qHash(const OpenWindowItem &item, size_t seed = 0);
