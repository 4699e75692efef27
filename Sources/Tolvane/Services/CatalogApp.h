#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

// One installed application of the applications grid.
struct CatalogApp {
    QString id;                              // the desktop file's cleaned absolute path
    QString name;                            // Name, localized
    QUrl url;                                // the desktop file; launching and the tile's help use it
    std::optional<QString> bundleIdentifier; // the desktop-file id without ".desktop"
    bool isRunning = false;
    QString iconName; // Icon: a theme name or a path, empty when none; see ApplicationIcon

    bool operator==(const CatalogApp &) const = default;

    // Whether a trimmed, lower-cased, non-empty query occurs in the name or the identifier.
    bool matchesQuery(const QString &query) const;
    QJsonObject toJson() const;
};
