/*
 * Declares the Linux process launcher: detached starts, openers reported once by exit status or
 * after a settle time, and captured runs kept within a time limit and an output limit.
 */
#pragma once

#include "ProcessLauncher.h"

class LinuxProcessLauncher : public ProcessLauncher {
  public:
    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingDirectory = {}) override;
    void startOpener(const QString &program, const QStringList &arguments, int settleMs,
                     std::function<void(bool opened)> done) override;
    void runCaptured(const QString &program, const QStringList &arguments, int timeLimitMs,
                     qsizetype outputLimit, std::function<void(const CapturedRun &run)> done) override;
};
