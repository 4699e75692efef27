#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

struct CommandInvocation;
struct CommandSpec;

// The options every command understands, as the parser and the help both see them.
QCommandLineOption helpOption();
QCommandLineOption versionOption();

// `tolvane --help`: every command with its summary and options.
QString usageText();
// `tolvane help NAME` and `tolvane NAME --help`: one command with its details.
QString commandHelpText(const CommandSpec &command);
// The manual page tolvane(1) in man(7) markup, from the same declarations as the help.
QString manualPage(const QString &version);
// Prints "PREFIX：MESSAGE", a blank line and `usage` on standard error and returns 2, the status of
// a usage error.
int refuseUsage(const QString &prefix, const QString &message, const QString &usage);
// `tolvane help [NAME] [--man]`.
int runHelpCommand(const CommandInvocation &invocation);
