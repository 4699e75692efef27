#include "GitRunner.h"

#include "Log.h"
#include "Platform/ChildEnvironment.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QReadWriteLock>
#include <algorithm>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {
const QString installedGit = QStringLiteral("/usr/bin/git");
QReadWriteLock executableLock;
QString gitExecutable = installedGit;
std::atomic_int timeLimit = GitRunner::defaultTimeLimitMs;
// How often a waiting call looks at its cancellation flag.
constexpr int pollSliceMs = 20;
constexpr qsizetype maxErrorBytes = 4096;

QString currentExecutable() {
    QReadLocker locker(&executableLock);
    return gitExecutable;
}

// `git rev-parse --local-env-vars` of git 2.39, for when asking git itself fails.
const QStringList knownLocalVariables = {QStringLiteral("GIT_ALTERNATE_OBJECT_DIRECTORIES"),
                                         QStringLiteral("GIT_CONFIG"),
                                         QStringLiteral("GIT_CONFIG_PARAMETERS"),
                                         QStringLiteral("GIT_CONFIG_COUNT"),
                                         QStringLiteral("GIT_OBJECT_DIRECTORY"),
                                         QStringLiteral("GIT_DIR"),
                                         QStringLiteral("GIT_WORK_TREE"),
                                         QStringLiteral("GIT_IMPLICIT_WORK_TREE"),
                                         QStringLiteral("GIT_GRAFT_FILE"),
                                         QStringLiteral("GIT_INDEX_FILE"),
                                         QStringLiteral("GIT_NO_REPLACE_OBJECTS"),
                                         QStringLiteral("GIT_REPLACE_REF_BASE"),
                                         QStringLiteral("GIT_PREFIX"),
                                         QStringLiteral("GIT_INTERNAL_SUPER_PREFIX"),
                                         QStringLiteral("GIT_SHALLOW_FILE"),
                                         QStringLiteral("GIT_COMMON_DIR")};

QProcessEnvironment without(QProcessEnvironment environment, const QStringList &names) {
    for (const QString &name : names)
        environment.remove(name);
    return environment;
}

// Runs in the child between fork and exec: a process group of its own lets one kill reach the
// hooks and helpers git starts, and the kernel kills git should the thread that started it end.
void prepareChild() {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// As above, in a session of its own: without a controlling terminal neither git nor ssh can ask
// anything on one (a session leader's group is its own, so the one kill still reaches all).
void prepareDetachedChild() {
    ::setsid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

void killGroup(QProcess &process) {
    // processId() is 0 once Qt has reaped the process, so a recycled id is never hit.
    if (const qint64 pid = process.processId(); pid > 0) ::kill(-pid_t(pid), SIGKILL);
    process.waitForFinished(1000);
}

// Whether `bytes` holds `lines` line feeds and at least one byte after the last of them.
bool holdsLinesAndMore(const QByteArray &bytes, int lines) {
    qsizetype from = 0;
    for (int i = 0; i < lines; ++i) {
        const qsizetype feed = bytes.indexOf('\n', from);
        if (feed < 0) return false;
        from = feed + 1;
    }
    return from < bytes.size();
}

struct ProcessRun {
    GitResult::Status status = GitResult::Status::notStarted;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
    bool truncated = false;
};

struct Launch {
    int timeLimitMs;
    bool detached = false; // a session of its own, no terminal
};

ProcessRun runProcess(const QString &program, const QStringList &arguments,
                      const QProcessEnvironment &environment, const GitCancellation *cancellation,
                      std::optional<int> lineLimit, Launch launch) {
    ProcessRun run;
    if (cancellation && cancellation->isCancelled()) {
        run.status = GitResult::Status::cancelled;
        return run;
    }
    const QDeadlineTimer deadline(launch.timeLimitMs);
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier(launch.detached ? prepareDetachedChild : prepareChild);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(int(std::max<qint64>(deadline.remainingTime(), 1)))) return run;

    auto drain = [&] {
        run.output += process.readAllStandardOutput();
        const QByteArray errors = process.readAllStandardError();
        run.errors += errors.left(std::max<qsizetype>(0, maxErrorBytes - run.errors.size()));
    };
    auto stop = [&](GitResult::Status status) {
        killGroup(process);
        run.status = status;
        return run;
    };
    for (;;) {
        process.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 0, pollSliceMs)));
        drain();
        if (lineLimit ? holdsLinesAndMore(run.output, *lineLimit)
                      : run.output.size() >= GitRunner::maxOutputBytes) {
            // Everything needed is here; the rest of the output is not worth waiting for.
            if (!lineLimit) {
                run.truncated = true;
                run.output.truncate(GitRunner::maxOutputBytes);
            }
            return stop(GitResult::Status::ok);
        }
        if (process.state() == QProcess::NotRunning) break;
        if (cancellation && cancellation->isCancelled()) return stop(GitResult::Status::cancelled);
        if (deadline.hasExpired()) return stop(GitResult::Status::timedOut);
    }
    drain();
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.status = run.exitCode == 0 ? GitResult::Status::ok : GitResult::Status::failed;
    return run;
}

GitResult resultOf(const QStringList &args, const ProcessRun &run, int timeLimitMs) {
    GitResult result;
    result.timeLimitMs = timeLimitMs;
    result.command = args.value(0);
    result.status = run.status;
    result.exitCode = run.exitCode;
    result.output = QString::fromUtf8(run.output);
    result.truncated = run.truncated;
    for (const QString &line : QString::fromUtf8(run.errors).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty()) {
            result.errorLine = line.trimmed().left(300);
            break;
        }
    }
    return result;
}

QStringList probeLocalVariables() {
    const ProcessRun run =
        runProcess(installedGit, {QStringLiteral("rev-parse"), QStringLiteral("--local-env-vars")},
                   without(ChildEnvironment::given(), knownLocalVariables), nullptr, std::nullopt,
                   Launch{timeLimit.load()});
    if (run.status != GitResult::Status::ok) {
        qCInfo(lcTolvane, "git rev-parse --local-env-vars failed: clearing the built-in list only");
        return {};
    }
    return QString::fromUtf8(run.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

QString GitResult::reason() const {
    const QString git = QStringLiteral("git ") + command;
    switch (status) {
    case Status::ok:
        return {};
    case Status::notStarted:
        return QStringLiteral("无法启动 git");
    case Status::cancelled:
        return git + QStringLiteral(" 已取消");
    case Status::timedOut:
        return git + QStringLiteral(" 超时（%1 秒内未结束）").arg(double(timeLimitMs) / 1000.0);
    case Status::failed:
        break;
    }
    const QString code =
        exitCode < 0 ? QStringLiteral(" 异常退出") : QStringLiteral(" 退出码 %1").arg(exitCode);
    return errorLine.isEmpty() ? git + code : git + code + QStringLiteral("：") + errorLine;
}

GitRunner::GitRunner(std::shared_ptr<const GitCancellation> cancellation)
    : m_cancellation(std::move(cancellation)) {}

GitResult GitRunner::run(const QString &root, const QStringList &args) const {
    return execute(root, args, std::nullopt);
}

GitResult GitRunner::runFirstLines(const QString &root, const QStringList &args, int lines) const {
    return execute(root, args, lines);
}

GitResult GitRunner::runNetwork(const QString &root, const QStringList &args, int timeLimitMs,
                                const QProcessEnvironment &environment) const {
    const ProcessRun run =
        runProcess(currentExecutable(), QStringList{QStringLiteral("-C"), root} + safetyOptions() + args,
                   environment, m_cancellation.get(), std::nullopt, Launch{timeLimitMs, true});
    return resultOf(args, run, timeLimitMs);
}

GitResult GitRunner::execute(const QString &root, const QStringList &args,
                             std::optional<int> lineLimit) const {
    static const QProcessEnvironment gitEnvironment = environment();
    const int limit = timeLimit.load();
    const ProcessRun run =
        runProcess(currentExecutable(), QStringList{QStringLiteral("-C"), root} + safetyOptions() + args,
                   gitEnvironment, m_cancellation.get(), lineLimit, Launch{limit});
    return resultOf(args, run, limit);
}

const QStringList &GitRunner::safetyOptions() {
    // A plain read must not run a program named in the repository's own config: the file-system
    // monitor hook (status) and the signature checker behind log.showSignature (log). Clean and
    // smudge filters stay, as git itself keeps them: repositories under the roots are trusted.
    static const QStringList options = {QStringLiteral("-c"), QStringLiteral("core.fsmonitor=false"),
                                        QStringLiteral("-c"), QStringLiteral("log.showSignature=false")};
    return options;
}

const QStringList &GitRunner::clearedVariables() {
    static const QStringList names = [] {
        QStringList list = knownLocalVariables;
        for (const QString &name : probeLocalVariables())
            if (!list.contains(name)) list.append(name);
        list.append(QStringLiteral("GIT_CEILING_DIRECTORIES"));
        return list;
    }();
    return names;
}

QProcessEnvironment GitRunner::environment() {
    QProcessEnvironment environment = without(ChildEnvironment::given(), clearedVariables());
    // A dashboard that polls must never take .git/index.lock and break the user's own commit.
    environment.insert(QStringLiteral("GIT_OPTIONAL_LOCKS"), QStringLiteral("0"));
    return environment;
}

int GitRunner::timeLimitMs() {
    return timeLimit.load();
}

void GitRunner::setExecutableForTesting(const QString &path) {
    QWriteLocker locker(&executableLock);
    gitExecutable = path;
}

void GitRunner::setTimeLimitForTesting(int milliseconds) {
    timeLimit.store(milliseconds);
}
