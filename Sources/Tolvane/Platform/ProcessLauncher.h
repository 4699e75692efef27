#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// How a program run to its end went, and what it printed.
struct CapturedRun {
    enum class Ending { exited, notStarted, crashed, timedOut };
    Ending ending = Ending::notStarted;
    int exitCode = -1; // when it exited
    // Standard output and error as they came, decoded as UTF-8; only the last outputLimit bytes.
    QString output;
    bool outputCut = false; // earlier output was dropped

    bool succeeded() const { return ending == Ending::exited && exitCode == 0; }
};

// Starts programs: ones that run on their own (not awaited, output discarded), openers whose
// outcome is heard, and ones run to their end with their output kept.
class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;
    // False when the program could not be started at all.
    virtual bool startDetached(const QString &program, const QStringList &arguments,
                               const QString &workingDirectory = {}) = 0;
    // Starts an opener (xdg-open and the like) and tells `done`, on the main thread, whether it did
    // its job: false when it could not start or ended with a failure status; true when it ended
    // well, or is still running `settleMs` later (the program it started keeps it then; it is left
    // running, and outlives this program).
    virtual void startOpener(const QString &program, const QStringList &arguments, int settleMs,
                             std::function<void(bool opened)> done) = 0;
    // Runs the program (in a process group of its own, standard input empty) and tells `done`, on
    // the main thread, how it ended: once it exits, or after `timeLimitMs`, when it is killed with
    // everything it started. A program it leaves running in the background keeps running.
    virtual void runCaptured(const QString &program, const QStringList &arguments, int timeLimitMs,
                             qsizetype outputLimit, std::function<void(const CapturedRun &run)> done) = 0;
};
