// CPU time of one window-catalog reload (the 2.5-second refresh) on the X display of $DISPLAY:
// the whole background scan (accessibility flag, EWMH list and properties, listing rules) and the
// publication on the main thread. Prints one line of JSON.
#include "Platform/AtSpiAccessibility.h"
#include "Platform/X11WindowServer.h"
#include "Services/WindowCatalog.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <ctime>

namespace {
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    WindowCatalog catalog(std::make_shared<X11WindowServer>(), std::make_shared<AtSpiAccessibility>(),
                          QCoreApplication::applicationPid());
    // The result is published on the main thread, so the loop runs events until it is.
    const auto scan = [&catalog] {
        QFuture<void> done = catalog.reload(true);
        while (!done.isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    scan(); // warm-up: connection, atoms, desktop-entry index

    const double start = processCpuSeconds();
    for (int i = 0; i < rounds; ++i)
        scan();
    const double perScan = (processCpuSeconds() - start) / rounds;
    const QJsonObject report{
        {"windows", qint64(catalog.windows().size())}, {"rounds", rounds}, {"cpuSecondsPerScan", perScan}};
    std::puts(QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    return 0;
}
