#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Starts programs that run on their own: not awaited, output discarded.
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
};
