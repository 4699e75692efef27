#pragma once

#include <QString>
#include <QStringList>

// Starts programs that run on their own: not awaited, not observed, output discarded.
class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;
    // False when the program could not be started at all.
    virtual bool startDetached(const QString &program, const QStringList &arguments,
                               const QString &workingDirectory = {}) = 0;
};
