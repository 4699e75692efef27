#include "LinuxProcessLauncher.h"

#include "ChildEnvironment.h"
#include "Services/Log.h"

#include <QProcess>
#include <QTimer>
#include <memory>
#include <signal.h>
#include <unistd.h>

namespace {
// Not the web engine's settings: the environment the program itself was started with.
void prepare(QProcess &process, const QString &program, const QStringList &arguments) {
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(ChildEnvironment::given());
    process.setStandardInputFile(QProcess::nullDevice());
}

void discardOutput(QProcess &process) {
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
}

// Appends `more` and keeps only the last `limit` bytes, starting at a line (or at least a
// character) so the kept text reads cleanly. Returns whether anything was dropped.
bool appendTail(QByteArray &kept, const QByteArray &more, qsizetype limit) {
    kept += more;
    if (kept.size() <= limit) return false;
    qsizetype from = kept.size() - limit;
    const qsizetype feed = kept.indexOf('\n', from);
    if (feed >= 0 && feed - from < 200) from = feed + 1;
    while (from < kept.size() && (quint8(kept.at(from)) & 0xC0) == 0x80)
        ++from;
    kept.remove(0, from);
    return true;
}
} // namespace

bool LinuxProcessLauncher::startDetached(const QString &program, const QStringList &arguments,
                                         const QString &workingDirectory) {
    QProcess process;
    prepare(process, program, arguments);
    discardOutput(process);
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
    discardOutput(*process);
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

void LinuxProcessLauncher::runCaptured(const QString &program, const QStringList &arguments, int timeLimitMs,
                                       qsizetype outputLimit,
                                       std::function<void(const CapturedRun &run)> done) {
    // Owned by nobody: it deletes itself once it has reported.
    auto *process = new QProcess;
    prepare(*process, program, arguments);
    process->setProcessChannelMode(QProcess::MergedChannels);
    // A group of its own, so the time limit reaches whatever the snippet started.
    process->setChildProcessModifier([] { ::setpgid(0, 0); });
    struct State {
        QByteArray output;
        bool cut = false;
        bool timedOut = false;
        std::function<void(const CapturedRun &)> done;
    };
    auto state = std::make_shared<State>();
    state->done = std::move(done);
    const auto collect = [process, state, outputLimit] {
        state->cut |= appendTail(state->output, process->readAllStandardOutput(), outputLimit);
    };
    const auto report = [process, state](CapturedRun run) {
        if (!state->done) return;
        run.output = QString::fromUtf8(state->output);
        run.outputCut = state->cut;
        std::exchange(state->done, {})(run);
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::readyReadStandardOutput, process, collect);
    QObject::connect(
        process, &QProcess::errorOccurred, process, [process, report](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart) return;
            qCInfo(lcTolvane) << process->program() << "could not start:" << process->errorString();
            report({});
        });
    QObject::connect(process, &QProcess::finished, process,
                     [state, collect, report](int exitCode, QProcess::ExitStatus status) {
                         collect();
                         CapturedRun run;
                         run.ending = state->timedOut                  ? CapturedRun::Ending::timedOut
                                      : status == QProcess::NormalExit ? CapturedRun::Ending::exited
                                                                       : CapturedRun::Ending::crashed;
                         run.exitCode = status == QProcess::NormalExit ? exitCode : -1;
                         report(run);
                     });
    QTimer::singleShot(timeLimitMs, process, [process, state] {
        if (process->state() == QProcess::NotRunning) return;
        state->timedOut = true;
        if (const qint64 pid = process->processId(); pid > 0) ::kill(-pid_t(pid), SIGKILL);
    });
    process->start();
}
