#pragma once

#include <QString>

// `tolvane [COMMAND] [OPTIONS]`: finds the command in the command table, parses its options and
// runs it. Help and the version need no display; an unknown command or option prints an error and
// the usage on standard error and returns 2 without starting anything.
int runCommandLine(int argc, char *argv[], const QString &version);
