/*
 * Chooses the shell for snippets by fixed preference and builds the arguments that run a command
 * in it as a login shell.
 */
#include "LoginShell.h"

#include <QFileInfo>

namespace LoginShell {
QString program() {
    static const QString zsh = QStringLiteral("/bin/zsh");
    if (QFileInfo(zsh).isExecutable()) return zsh;
    const QString shell = qEnvironmentVariable("SHELL");
    // An unset or non-executable $SHELL falls through to /bin/sh.
    if (!shell.isEmpty() && QFileInfo(shell).isExecutable()) return shell;
    return QStringLiteral("/bin/sh");
}

QStringList arguments(const QString &command) {
    return {QStringLiteral("-lc"), command};
}
} // namespace LoginShell
