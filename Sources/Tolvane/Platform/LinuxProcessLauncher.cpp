#include "LinuxProcessLauncher.h"

#include "ChildEnvironment.h"
#include "Services/Log.h"

#include <QProcess>
#include <QTimer>
#include <memory>

namespace {
// Not the web engine's settings: the environment the program itself was started with.
void prepare(QProcess &process, const QString &program, const QStringList &arguments) {
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(ChildEnvironment::given());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
}
} // namespace

bool LinuxProcessLauncher::startDetached(const QString &program, const QStringList &arguments,
                                         const QString &workingDirectory) {
    QProcess process;
    prepare(process, program, arguments);
    if (!workingDirectory.isEmpty()) process.setWorkingDirectory(workingDirectory);
    // Detached children are re-parented away from us, so nothing is left to reap.
    return process.startDetached();
}

void LinuxProcessLauncher::startOpener(const QString &program, const QStringList &arguments, int settleMs,
                                       std::function<void(bool opened)> done) {
    // Owned by nobody: it deletes itself when the opener ends, and one still running when the
    // program quits is not killed with it (it may be the browser it opened).
    auto *process = new QProcess;
    prepare(*process, program, arguments);
    auto report = std::make_shared<std::function<void(bool)>>(std::move(done));
    const auto tell = [report](bool opened) {
        if (!*report) return;
        const auto callback = std::exchange(*report, {});
        callback(opened);
    };
    QObject::connect(
        process, &QProcess::errorOccurred, process, [process, tell](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart) return;
            qCInfo(lcTolvane) << process->program() << "could not start:" << process->errorString();
            tell(false);
            process->deleteLater();
        });
    QObject::connect(process, &QProcess::finished, process,
                     [process, tell](int exitCode, QProcess::ExitStatus status) {
                         const bool ok = status == QProcess::NormalExit && exitCode == 0;
                         if (!ok) qCInfo(lcTolvane) << process->program() << "ended with status" << exitCode;
                         tell(ok);
                         process->deleteLater();
                     });
    // Still running: the handler it started holds it (a browser run in the foreground).
    QTimer::singleShot(settleMs, process, [tell] { tell(true); });
    process->start();
}
