#pragma once

#include <QString>
#include <optional>

// One checklist step of a launcher action.
struct LauncherStep {
    QString id; // unique within its action ("s1", "s2", ...)
    QString title;
    std::optional<QString> note;    // a short hint under the title
    std::optional<QString> command; // shown for copying; never run

    bool operator==(const LauncherStep &) const = default;
};
