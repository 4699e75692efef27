#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <functional>

class QCommandLineParser;

// What a command's run function is handed: the process's own arguments (for the application
// object) and the options as parsed against the command's declaration.
struct CommandInvocation {
    int argc;
    char **argv;
    const QCommandLineParser &options;
    // The program's version, as `tolvane --version` prints it.
    QString version;
};

// One command of `tolvane`: its name (empty for the dashboard, which runs with no command), the
// words it takes, the line that the help and the manual show for it, an optional paragraph for the manual and
// for `tolvane help NAME`, its options, and what it runs. The help, the manual page and the parser all read
// this declaration, so a command is added with one entry in commandTable().
struct CommandSpec {
    QString name;
    // Positional words the command takes, as the help shows them (`[命令]`); none when empty.
    QString arguments;
    QString summary;
    QString details;
    QList<QCommandLineOption> options;
    std::function<int(const CommandInvocation &)> run;
};

// Every command, in the order the help lists them; the dashboard first.
const QList<CommandSpec> &commandTable();
const CommandSpec *findCommand(const QString &name);
