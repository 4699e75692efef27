#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// One local branch and how it stands against its upstream.
struct GitBranchState {
    QString name;                    // "feature/x"
    std::optional<QString> upstream; // "origin/feature/x"; absent: the branch has no upstream
    bool upstreamGone = false;       // the upstream is configured but its branch was deleted
    qint64 aheadCount = 0;
    qint64 behindCount = 0;

    bool operator==(const GitBranchState &) const = default;

    QJsonObject toJson() const;
    static std::optional<GitBranchState> fromJson(const QJsonObject &object);
};

size_t qHash(const GitBranchState &branch, size_t seed = 0);
