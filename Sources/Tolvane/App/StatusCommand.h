#pragma once

class QCoreApplication;
class QCommandLineParser;

// `tolvane status [--all] [--fetch]`: what is left undone in every project, in words, one line per
// project that needs attention; exit status 1 when one does, 0 when none does. Reads only: no
// file of Tolvane's is written.
int runStatusCommand(QCoreApplication &app, const QCommandLineParser &options);
