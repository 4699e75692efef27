#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>

// Raised to stop every git call of one piece of work: a running call is killed within a few
// milliseconds and later calls return at once without starting git.
class GitCancellation {
  public:
    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }

  private:
    std::atomic_bool m_cancelled = false;
};

// What one git call gave.
struct GitResult {
    enum class Status { ok, failed, timedOut, cancelled, notStarted };

    QString command; // the git subcommand, for the reason text
    Status status = Status::notStarted;
    int exitCode = -1;
    QString output;         // standard output as UTF-8, invalid bytes replaced, not trimmed
    bool truncated = false; // output was cut at GitRunner::maxOutputBytes
    QString errorLine;      // the first non-empty line of standard error
    int timeLimitMs = 0;

    bool ok() const { return status == Status::ok; }
    // Why the call gave nothing usable, in words for the user ("git status 超时…").
    QString reason() const;
};

// Runs /usr/bin/git on a working copy, on the calling (background) thread. Every call has a time
// limit after which git and everything it started are killed; the environment is the one the
// program was given minus the variables that would point git at another repository; config keys
// that would run a program on a plain read are switched off on the command line. Outputs are
// bounded, so a huge repository cannot fill the memory.
class GitRunner {
  public:
    static constexpr int defaultTimeLimitMs = 15000;
    static constexpr qsizetype maxOutputBytes = 1 << 20;

    explicit GitRunner(std::shared_ptr<const GitCancellation> cancellation = {});

    // Runs `git -C root <safety options> args` and reads at most maxOutputBytes of its output.
    GitResult run(const QString &root, const QStringList &args) const;
    // Stops git once its output holds `lines` complete lines and the first byte of the next one;
    // that is all a caller asking "the header, and is there anything after it?" needs.
    GitResult runFirstLines(const QString &root, const QStringList &args, int lines) const;
    // A call that talks to a remote (fetch): its own time limit and environment, and a session
    // of its own, so that nothing it starts has a terminal to ask on.
    GitResult runNetwork(const QString &root, const QStringList &args, int timeLimitMs,
                         const QProcessEnvironment &environment) const;

    // Options given before every command ("-c core.fsmonitor=false", …).
    static const QStringList &safetyOptions();
    // The environment git runs with.
    static QProcessEnvironment environment();
    // The variables removed from it: those `git rev-parse --local-env-vars` lists, and
    // GIT_CEILING_DIRECTORIES.
    static const QStringList &clearedVariables();

    static int timeLimitMs();
    // Tests point the runner at fake executables and shorten the limit.
    static void setExecutableForTesting(const QString &path);
    static void setTimeLimitForTesting(int milliseconds);

  private:
    GitResult execute(const QString &root, const QStringList &args, std::optional<int> lineLimit) const;

    std::shared_ptr<const GitCancellation> m_cancellation;
};
