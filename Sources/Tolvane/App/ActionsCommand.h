#pragma once

class QCoreApplication;

// `tolvane actions`: every action the launcher lists (the built-in samples unless hidden in the
// settings, then the user's own from launcher-actions.json) with its count and last run, printed
// as compact JSON {"actions":[…]}. An entry of the user's file that was skipped is named on
// standard error; the command still succeeds.
int runActionsCommand(QCoreApplication &app);
