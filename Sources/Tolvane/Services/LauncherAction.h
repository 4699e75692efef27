#pragma once

#include "LauncherProtocol.h"
#include "LauncherStep.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One saved action of the launcher.
struct LauncherAction {
    QString id;
    QString name;
    QString summary;
    LauncherProtocol protocolKind = LauncherProtocol::sopOnly;
    std::optional<QString> shortcutBadge; // display only; no key is bound to it
    QString contextLabel; // the scene or target; for axWindow the text matched against applications
    qint64 triggerCount = 0;
    // A URL (shortcuts, kmMacro), the command (shell), or a descriptive address (axWindow, sopOnly).
    QString invokeURI;
    std::optional<QDateTime> lastRunAt;
    QStringList tags;
    bool isCombo = false;
    QList<LauncherStep> steps;

    bool operator==(const LauncherAction &) const = default;

    // Whether a lower-cased, trimmed, non-empty query occurs in the name, summary, context label,
    // protocol label or one of the tags, ignoring case.
    bool matchesQuery(const QString &query) const;
};
