#pragma once

#include <QCommandLineOption>
#include <QStringList>
#include <optional>

class QCommandLineParser;

// `--root DIR` (repeatable), shared by the commands that read the projects (`scan`, `status`):
// the projects of those folders for this run, instead of the roots stored in the settings.
namespace RootsOption {
QCommandLineOption option();
// The roots given, absolute and cleaned; nothing when none was given (the stored ones apply).
std::optional<QStringList> given(const QCommandLineParser &options);
// Says on standard error which given root is not a folder; false then (a usage error).
bool checkGiven(const QStringList &roots, const QString &command);
} // namespace RootsOption
