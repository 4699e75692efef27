#pragma once

#include <QString>
#include <QStringList>

// The shell that runs the user's snippets as a login shell, so their profile and PATH apply.
namespace LoginShell {
// "/bin/zsh" when it exists, else $SHELL, else "/bin/sh".
QString program();
// The arguments that run `command` in it: "-lc" and the command.
QStringList arguments(const QString &command);
} // namespace LoginShell
