/*
 * Fetches the tracked remotes of working copies, with an environment that stops git and ssh from
 * prompting or opening an editor or pager. fetchProjects finds each folder's working copies and
 * passes them to fetchAll. fetchAll runs fetchRepository on a thread pool, `concurrency` at a
 * time, and keeps one failure reason per project. The time limit sits in an atomic, so tests can
 * change it while workers read it.
 */
#include "GitFetch.h"

#include "GitRefListing.h"
#include "ProjectDiscovery.h"

#include <QMutex>
#include <QRegularExpression>
#include <QThreadPool>
#include <atomic>

namespace {
// Atomic because every worker reads it and tests write it from another thread.
std::atomic_int fetchTimeLimit = GitFetch::defaultTimeLimitMs;
// Refuses every question: git and ssh take a failing askpass as "no answer" and give up.
const QString refusingAskpass = QStringLiteral("/bin/false");

// Error lines may quote a remote with its user name and password.
QString withoutCredentials(QString text) {
    static const QRegularExpression userInfo(QStringLiteral("://[^/@\\s]*@"));
    return text.replace(userInfo, QStringLiteral("://"));
}
} // namespace

namespace GitFetch {
QProcessEnvironment environment(const std::optional<QString> &configuredSshCommand) {
    // Starts from the runner's environment; each insert below replaces a variable of the same
    // name.
    QProcessEnvironment environment = GitRunner::environment();
    environment.insert(QStringLiteral("GIT_TERMINAL_PROMPT"), QStringLiteral("0"));
    environment.insert(QStringLiteral("GIT_ASKPASS"), refusingAskpass);
    environment.insert(QStringLiteral("SSH_ASKPASS"), refusingAskpass);
    // "force" makes ssh use the askpass even without a display, so it is refused rather than asked
    // on a terminal.
    environment.insert(QStringLiteral("SSH_ASKPASS_REQUIRE"), QStringLiteral("force"));
    environment.insert(QStringLiteral("GIT_EDITOR"), QStringLiteral("false"));
    environment.insert(QStringLiteral("GIT_SEQUENCE_EDITOR"), QStringLiteral("false"));
    environment.insert(QStringLiteral("GIT_PAGER"), QStringLiteral("cat"));
    environment.insert(QStringLiteral("PAGER"), QStringLiteral("cat"));
    // A command of the user's own (a key of its own, a proxy) stays theirs; without a terminal
    // and with the refusing askpass it cannot prompt either.
    const bool ownSsh = configuredSshCommand || environment.contains(QStringLiteral("GIT_SSH_COMMAND")) ||
                        environment.contains(QStringLiteral("GIT_SSH"));
    // A GIT_SSH_COMMAND set here would take precedence over the repository's core.sshCommand. So
    // BatchMode is added only when neither the config nor the environment names a command.
    if (!ownSsh)
        environment.insert(QStringLiteral("GIT_SSH_COMMAND"), QStringLiteral("ssh -o BatchMode=yes"));
    return environment;
}

std::optional<QString> fetchRepository(const QString &root, const GitRunner &runner) {
    const GitResult refs = runner.run(root, {QStringLiteral("for-each-ref"),
                                             QStringLiteral("--format=") + GitRefListing::format(),
                                             QStringLiteral("refs/heads")});
    // A failed branch listing is the reason returned. Branches without any upstream mean nothing
    // to fetch, which is no failure.
    if (!refs.ok()) return refs.reason();
    const QStringList remotes = GitRefListing::parse(refs.output).upstreamRemotes();
    if (remotes.isEmpty()) return std::nullopt;
    // A failing `config --get`, as for an unset key, or an empty value counts as no configured
    // command.
    const GitResult ssh = runner.run(
        root, {QStringLiteral("config"), QStringLiteral("--get"), QStringLiteral("core.sshCommand")});
    const std::optional<QString> sshCommand =
        ssh.ok() && !ssh.output.trimmed().isEmpty() ? std::optional(ssh.output.trimmed()) : std::nullopt;
    // Remote names come from the repository's config: after --end-of-options none can pass for an
    // option.
    const GitResult fetched =
        runner.runNetwork(root,
                          QStringList{QStringLiteral("fetch"), QStringLiteral("--quiet"),
                                      QStringLiteral("--prune"), QStringLiteral("--no-auto-maintenance"),
                                      QStringLiteral("--multiple"), QStringLiteral("--end-of-options")} +
                              remotes,
                          timeLimitMs(), environment(sshCommand));
    if (fetched.ok()) return std::nullopt;
    // The reason may quote the remote's URL, so credentials are removed first.
    return withoutCredentials(fetched.reason());
}

QHash<QString, QString> fetchAll(const QList<Target> &targets, const GitRunner &runner) {
    QHash<QString, QString> failures;
    QMutex lock;
    QThreadPool pool;
    pool.setMaxThreadCount(concurrency);
    for (const Target &target : targets)
        for (const QString &root : target.repositories)
            pool.start([&, id = target.id, root] {
                const std::optional<QString> failure = fetchRepository(root, runner);
                if (!failure) return;
                // Several working copies of one project may fail at once; the lock keeps the check
                // and the insert together.
                QMutexLocker locker(&lock);
                // The first repository's reason names the project's failure.
                if (!failures.contains(id)) failures.insert(id, *failure);
            });
    // Blocks until every started fetch has returned, each one limited by timeLimitMs.
    pool.waitForDone();
    return failures;
}

QHash<QString, QString> fetchProjects(const QStringList &projectPaths, const GitRunner &runner) {
    QList<Target> targets;
    for (const QString &path : projectPaths)
        targets.append({path, ProjectDiscovery::findGitRoots(path)});
    return fetchAll(targets, runner);
}

int timeLimitMs() {
    return fetchTimeLimit.load();
}

void setTimeLimitForTesting(int milliseconds) {
    fetchTimeLimit.store(milliseconds);
}
} // namespace GitFetch
