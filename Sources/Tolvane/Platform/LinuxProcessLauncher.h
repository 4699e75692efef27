#pragma once

#include "ProcessLauncher.h"

class LinuxProcessLauncher : public ProcessLauncher {
  public:
    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingDirectory = {}) override;
};
