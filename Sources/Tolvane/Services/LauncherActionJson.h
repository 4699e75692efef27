#pragma once

#include "LauncherAction.h"

#include <QJsonObject>
#include <QSet>
#include <QString>
#include <optional>

// A launcher action as a JSON object in the shape of its record (the keys are the field names:
// id, name, summary, protocolKind, shortcutBadge, contextLabel, invokeURI, tags, isCombo, steps
// of {id, title, note, command}), as the user's actions file holds them and `tolvane actions`
// prints them. Counts and times are the program's own history and are not part of the file.
namespace LauncherActionJson {
// An action read from an entry, or the reason it cannot be one (a short Chinese phrase).
struct Decoded {
    std::optional<LauncherAction> action;
    QString problem;
    // Keys the program does not know; the action is still read, but rewriting the file would
    // drop them.
    QStringList unknownKeys;
};
// `taken`: the ids already in use (the built-ins and the earlier entries). Steps may be plain
// titles; steps without an id are numbered "s1", "s2", … by position.
Decoded decode(const QJsonValue &entry, const QSet<QString> &taken);
// The entry for the file: the record's fields, optional ones left out when absent or empty.
QJsonObject encode(const LauncherAction &action);
// As `tolvane actions` prints it: the entry plus triggerCount, lastRunAt (seconds since
// 2001-01-01 UTC, left out when never run) and builtIn.
QJsonObject describe(const LauncherAction &action, bool builtIn);
// Whether `id` may name an action: 1–64 of A–Z, a–z, 0–9, ".", "_", "-" (it becomes a key of the
// settings file, where "/" would open a group).
bool isUsableId(const QString &id);
} // namespace LauncherActionJson
