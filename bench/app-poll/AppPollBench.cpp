// CPU time of one application-catalog poll (the running flags every 4 s) as a fraction of one
// core, next to the baseline of one full reload (the walk of every application folder), both
// measured in this run over the machine's own desktop entries plus 200 of a typical desktop.
#include "FakeRunningWindows.h"
#include "Platform/LinuxProcessLauncher.h"
#include "Platform/LinuxWorkspace.h"
#include "Services/AppCatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Median CPU seconds of `runs` calls.
double medianCpu(int runs, const std::function<void()> &work) {
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        const double start = processCpuSeconds();
        work();
        samples.push_back(processCpuSeconds() - start);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}
} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    constexpr int syntheticEntries = 200;
    constexpr int processCount = 10;

    // The user's own folder gets entries like those of a full desktop install.
    QTemporaryDir dataHome;
    QDir().mkpath(dataHome.path() + QStringLiteral("/applications/vendor"));
    for (int index = 0; index < syntheticEntries; ++index) {
        QFile file(dataHome.path() + QStringLiteral("/applications/%1app-%2.desktop")
                                         .arg(index % 4 == 0 ? QStringLiteral("vendor/") : QString())
                                         .arg(index));
        if (!file.open(QIODevice::WriteOnly)) return 1;
        file.write(
            QStringLiteral("[Desktop Entry]\nType=Application\nName=App %1\nName[zh_CN]=应用 %1\n"
                           "Exec=env app-%1 %%U\nIcon=app-%1\nCategories=Utility;\nStartupWMClass=App%1\n")
                .arg(index)
                .toUtf8());
    }
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    constexpr int windowsPerProcess = 3;

    // Ten real processes own thirty windows. Half carry a WM_CLASS no entry names, so every poll
    // reads their /proc entries: the dearest path of the matching.
    std::vector<std::unique_ptr<QProcess>> processes;
    QList<RunningWindowOwner> owners;
    quint32 windowId = 0x400000;
    for (int index = 0; index < processCount; ++index) {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral("sleep"), {QStringLiteral("600")});
        if (!process->waitForStarted()) return 1;
        const bool named = index % 2 == 0;
        for (int window = 0; window < windowsPerProcess; ++window)
            owners.append({windowId++, process->processId(),
                           named ? QStringLiteral("xterm") : QStringLiteral("unknown"),
                           named ? QStringLiteral("XTerm") : QStringLiteral("Unknown")});
        processes.push_back(std::move(process));
    }

    FakeRunningWindows windows;
    windows.setOwners(owners);
    LinuxProcessLauncher launcher;
    LinuxWorkspace workspace(&windows, launcher);

    const int entries = int(workspace.installedApplications().size());
    const double reload = medianCpu(21, [&] {
        const QList<DesktopEntry> installed = workspace.installedApplications();
        AppCatalog::buildApps(installed, AppCatalog::runningPaths(workspace.runningApplications()));
    });
    int running = 0;
    const double poll = medianCpu(
        201, [&] { running = int(AppCatalog::runningPaths(workspace.runningApplications()).size()); });

    for (auto &process : processes) {
        process->kill();
        process->waitForFinished();
    }

    const double interval = AppCatalog::pollIntervalMs / 1000.0;
    std::printf("desktop entries: %d, windows: %d, processes: %d, matched applications: %d\n", entries,
                int(owners.size()), processCount, running);
    std::printf("baseline, one full reload (walk + parse + sort): %9.1f us CPU\n", reload * 1e6);
    std::printf("one poll of the running flags:                   %9.1f us CPU\n", poll * 1e6);
    std::printf("poll / reload: %.3f\n", poll / reload);
    std::printf("poll every %.0f s: %.4f %% of one core (target < 1 %%)\n", interval,
                100.0 * poll / interval);
    return 0;
}
