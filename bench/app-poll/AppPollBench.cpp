// CPU time of one application-catalog poll (the running flags, every 4 s) on the X display of
// $DISPLAY, next to the baseline of one full reload (the walk of every application folder) in the
// same run. The user's folder gets 200 entries like those of a full desktop install. Prints JSON.
#include "Platform/LinuxProcessLauncher.h"
#include "Platform/LinuxWorkspace.h"
#include "Platform/X11WindowServer.h"
#include "Services/AppCatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {
// Every fourth index (0, 4, 8, …) goes into the vendor subfolder, so 50 of the 200 entries sit one
// level deeper and 150 at the folder's top.
constexpr int syntheticEntries = 200;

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
    // The upper middle after sorting: with 21 runs this is index 10, the exact median; with an
    // even count it takes the higher of the two middle samples.
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

bool writeSyntheticEntries(const QString &dataHome) {
    // Creating the vendor path also creates the applications folder above it.
    QDir().mkpath(dataHome + QStringLiteral("/applications/vendor"));
    for (int index = 0; index < syntheticEntries; ++index) {
        // The first arg fills %1 with the subfolder and the second fills %2 with the index, so
        // index 4 gives applications/vendor/app-4.desktop and index 5 gives
        // applications/app-5.desktop.
        QFile file(dataHome + QStringLiteral("/applications/%1app-%2.desktop")
                                  .arg(index % 4 == 0 ? QStringLiteral("vendor/") : QString())
                                  .arg(index));
        // Files already written stay on disk when a later one fails.
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write(
            QStringLiteral("[Desktop Entry]\nType=Application\nName=App %1\nName[zh_CN]=应用 %1\n"
                           "Exec=env app-%1 %U\nIcon=app-%1\nCategories=Utility;\nStartupWMClass=App%1\n")
                .arg(index)
                .toUtf8());
    }
    return true;
}
} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dataHome;
    if (!writeSyntheticEntries(dataHome.path())) return 1;
    // Set after the files exist and before the workspace is built or queried.
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());

    X11WindowServer windows;
    LinuxProcessLauncher processes;
    LinuxWorkspace workspace(&windows, processes);
    // Taken once, outside any timing; this first listing also warms up whatever the later calls
    // reuse.
    const qsizetype entries = workspace.installedApplications().size();
    const qsizetype windowCount = windows.runningWindowOwners().size();

    // The baseline pays for both the listing and building the apps against the running set; the
    // poll below repeats only the running set.
    const double reload = medianCpu(21, [&] {
        const QList<DesktopEntry> installed = workspace.installedApplications();
        AppCatalog::buildApps(installed, AppCatalog::runningPaths(workspace.runningApplications()));
    });
    qsizetype running = 0;
    // Each call overwrites running, so the report holds the count from the last poll.
    const double poll =
        medianCpu(201, [&] { running = AppCatalog::runningPaths(workspace.runningApplications()).size(); });

    const QJsonObject report{{"entries", qint64(entries)},
                             {"windows", qint64(windowCount)},
                             {"runningApplications", qint64(running)},
                             {"cpuSecondsPerReload", reload},
                             {"cpuSecondsPerPoll", poll},
                             {"pollIntervalSeconds", AppCatalog::pollIntervalMs / 1000.0}};
    std::puts(QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    return 0;
}
