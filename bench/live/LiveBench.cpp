// The live Git facts, by hand (bench/live/run): 240 projects followed by a real catalog. Prints the
// CPU of the watching over an idle stretch against the CPU of one full refresh measured in the
// same run (what the refresh button costs), and the median delay from a commit and from an edit
// (an untracked file written, then removed) to the refreshed record, against the 2 s and 10 s
// targets. Prints JSON.
#include "Services/GitChangeWatcher.h"
#include "Services/GitProjectCatalog.h"
#include "Services/LiveGitUpdates.h"
#include "Services/MotionGate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace {
// This process and the git calls it waited for.
double cpuSeconds() {
    double total = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        total += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return total;
}

void runFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds; the milliseconds it took, or -1 after 30 s.
qint64 waitUntil(GitProjectCatalog &catalog, const std::function<bool()> &done) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QObject::connect(&catalog, &GitProjectCatalog::projectsChanged, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    if (!done()) loop.exec();
    return done() ? clock.elapsed() : -1;
}

const GitProject *find(const GitProjectCatalog &catalog, const QString &id) {
    for (const GitProject &project : catalog.projects())
        if (project.id == id) return &project;
    return nullptr;
}

double median(std::vector<qint64> samples) {
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? -1 : double(samples[samples.size() / 2]);
}
} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QString home = app.arguments().value(1);
    const int idleSeconds = qEnvironmentVariableIntValue("LIVE_IDLE_SECONDS") > 0
                                ? qEnvironmentVariableIntValue("LIVE_IDLE_SECONDS")
                                : 120;
    const int budget = qEnvironmentVariableIntValue("LIVE_BUDGET") > 0
                           ? qEnvironmentVariableIntValue("LIVE_BUDGET")
                           : GitChangeWatcher::defaultBudget();
    MotionGate gate;
    GitProjectCatalog catalog;
    const double refreshStart = cpuSeconds();
    QEventLoop reloaded;
    QObject::connect(&catalog, &GitProjectCatalog::reloadFinished, &reloaded, &QEventLoop::quit);
    catalog.reload(false);
    reloaded.exec();
    const double fullRefreshCpu = cpuSeconds() - refreshStart;

    LiveGitUpdates updates(catalog, gate, budget);
    QEventLoop watching;
    QObject::connect(&updates, &LiveGitUpdates::watchingChanged, &watching, &QEventLoop::quit);
    updates.start();
    watching.exec();
    runFor(2000);

    const double idleStart = cpuSeconds();
    runFor(idleSeconds * 1000);
    const double idleCpu = cpuSeconds() - idleStart;
    const double idlePercent = 100.0 * idleCpu / idleSeconds;

    std::vector<qint64> commitDelays;
    std::vector<qint64> editDelays;
    for (int i = 0; i < 5; ++i) {
        // Clean projects (every third one has an untracked file).
        const QString project = home + QStringLiteral("/至关重要/project-%1").arg(10 + 3 * i + 1);
        const QString subject = QStringLiteral("bench commit %1").arg(i);
        QElapsedTimer clock;
        clock.start();
        QProcess::execute(QStringLiteral("git"),
                          {QStringLiteral("-C"), project, QStringLiteral("commit"), QStringLiteral("-q"),
                           QStringLiteral("--allow-empty"), QStringLiteral("-m"), subject});
        const qint64 gitMs = clock.elapsed();
        const qint64 waited = waitUntil(catalog, [&] {
            const GitProject *p = find(catalog, project);
            return p && p->lastCommit && p->lastCommit->subject == subject;
        });
        commitDelays.push_back(waited < 0 ? 30000 : waited + gitMs);

        const QString file = project + QStringLiteral("/src/edited.txt");
        for (const bool dirty : {true, false}) {
            clock.restart();
            if (dirty) {
                QFile out(file);
                if (out.open(QIODevice::WriteOnly)) out.write("edit\n");
            } else {
                QFile::remove(file);
            }
            const qint64 delay = waitUntil(catalog, [&] {
                const GitProject *p = find(catalog, project);
                return p && p->isDirty == dirty;
            });
            editDelays.push_back(delay < 0 ? 30000 : delay);
        }
    }

    const double commitMs = median(commitDelays);
    const double editMs = median(editDelays);
    QJsonObject result{
        {QStringLiteral("projects"), int(catalog.projects().size())},
        {QStringLiteral("watchBudget"), budget},
        {QStringLiteral("treesByPeriodicStatus"), int(updates.unwatchedTrees().size())},
        {QStringLiteral("idleSeconds"), idleSeconds},
        {QStringLiteral("idleCpuPercentOfOneCore"), idlePercent},
        {QStringLiteral("idleTargetPercent"), 0.5},
        {QStringLiteral("fullRefreshCpuSeconds"), fullRefreshCpu},
        // The watching's CPU per minute as a share of one press of the refresh button.
        {QStringLiteral("idleCpuPerMinuteVsFullRefresh"), idleCpu * 60.0 / idleSeconds / fullRefreshCpu},
        {QStringLiteral("commitDelayMedianMs"), commitMs},
        {QStringLiteral("commitDelayVsTarget2s"), commitMs / 2000.0},
        {QStringLiteral("editDelayMedianMs"), editMs},
        {QStringLiteral("editDelayVsTarget10s"), editMs / 10000.0},
    };
    std::printf("%s\n", QJsonDocument(result).toJson(QJsonDocument::Indented).constData());
    return 0;
}
