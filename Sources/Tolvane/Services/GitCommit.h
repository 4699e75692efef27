#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <optional>

// One commit of one project, read from `git log`.
struct GitCommit {
    QString id;     // full hash immediately followed by the project path
    QString hash;   // first 7 characters of the full hash
    QDateTime date; // committer time
    QString author;
    QString subject;
    QString projectName;
    QString projectPath;

    bool operator==(const GitCommit &) const = default;

    // The full commit hash: `id` without the project path it ends with.
    QString fullHash() const;

    QJsonObject toJson() const;
    static std::optional<GitCommit> fromJson(const QJsonObject &object);

    // Chinese relative time of `date` as seen at `now`, by calendar days: "今天 14:05", "昨天 09:30",
    // "2天前" … "6天前", then the date; "—" before 2001-09-09 or more than an hour ahead.
    static QString formatRelative(const QDateTime &date, const QDateTime &now);
};

size_t qHash(const GitCommit &commit, size_t seed = 0);
