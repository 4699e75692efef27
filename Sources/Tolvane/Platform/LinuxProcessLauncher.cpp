#include "LinuxProcessLauncher.h"

#include "ChildEnvironment.h"

#include <QProcess>

bool LinuxProcessLauncher::startDetached(const QString &program, const QStringList &arguments,
                                         const QString &workingDirectory) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDirectory.isEmpty()) process.setWorkingDirectory(workingDirectory);
    // Not the web engine's settings: the environment the program itself was started with.
    process.setProcessEnvironment(ChildEnvironment::given());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Detached children are re-parented away from us, so nothing is left to reap.
    return process.startDetached();
}
