// The map overlay's project list scrolled by hand, frame by frame: for each list length the time to
// hand it the projects, then every frame of a scroll down the whole list and back at 8 points a
// frame (a moved offset and a synchronous repaint of the panel). The baseline is the same with 24
// projects, in the same run.
#include "HUDSamples.h"
#include "Services/MotionGate.h"
#include "Views/Kit/DarkFadeScroll.h"
#include "Views/Pages/Map/Overlay/HUDProjectsHolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {
struct Figures {
    double buildMs = 0;
    double firstPaintMs = 0;
    int frames = 0;
    double median = 0, p95 = 0, worst = 0;
};

double at(const std::vector<double> &sorted, double share) {
    return sorted.at(std::min(sorted.size() - 1, size_t(share * double(sorted.size()))));
}

Figures measure(MotionGate &gate, int count) {
    Figures figures;
    HUDProjectsHolder holder(gate);
    HUDProjectsHolder::State state;
    state.projects = HUDSamples::projects(count);
    state.maxListHeight = 760; // a 1380 × 860 window's overlay
    QElapsedTimer clock;
    clock.start();
    holder.setState(state);
    figures.buildMs = double(clock.nsecsElapsed()) / 1e6;
    holder.resize(holder.holderSize());
    clock.restart();
    holder.show();
    if (!QTest::qWaitForWindowExposed(&holder)) std::fprintf(stderr, "the panel was never exposed\n");
    holder.repaint();
    figures.firstPaintMs = double(clock.nsecsElapsed()) / 1e6;

    DarkFadeScroll *scroll = holder.scroll();
    const qreal end = std::max(0, scroll->content()->height() - scroll->viewport()->height());
    std::vector<double> frames;
    for (const qreal direction : {1.0, -1.0}) {
        for (qreal offset = direction > 0 ? 0 : end; direction > 0 ? offset <= end : offset >= 0;
             offset += 8 * direction) {
            clock.restart();
            scroll->setScrollOffset(offset);
            holder.repaint();
            QCoreApplication::processEvents();
            frames.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
    }
    std::sort(frames.begin(), frames.end());
    figures.frames = int(frames.size());
    figures.median = at(frames, 0.5);
    figures.p95 = at(frames, 0.95);
    figures.worst = frames.back();
    return figures;
}
} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    MotionGate gate;
    gate.setReducedMotion(true); // no creep of its own between the frames
    const Figures baseline = measure(gate, 24);
    for (const int count : {24, 240, 1000}) {
        const Figures f = count == 24 ? baseline : measure(gate, count);
        std::printf(
            "%4d projects: rows made in %.1f ms, first paint %.1f ms; %d scroll frames: median %.2f ms, "
            "95th percentile %.2f ms, longest %.2f ms (median %.2f× the 24-project list)\n",
            count, f.buildMs, f.firstPaintMs, f.frames, f.median, f.p95, f.worst, f.median / baseline.median);
    }
    return 0;
}
