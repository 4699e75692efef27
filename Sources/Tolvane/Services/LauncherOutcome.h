#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// How the last trigger of an action went, as the launcher tells it in the drawer: kept for this
// run of the program only.
struct LauncherOutcome {
    QDateTime at; // when the outcome was known
    bool succeeded = false;
    QString summary; // "退出码 0", "没有程序接收 kmtrigger:// 地址", …
    // A shell snippet's output (standard output and error, only its last part when long).
    std::optional<QString> output;
    bool outputCut = false;

    bool operator==(const LauncherOutcome &) const = default;
};
