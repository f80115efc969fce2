// The island table screen on its paths that run often: taking a busy six-seat view through the
// board, both effects, the activity bar and every panel, and painting the screen after it; the
// memory held after 100 such views against after 10; and one frame of the screen's per-frame work
// with a throw and an event card running.
#include <QCoreApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <fstream>

#include "FakeIslandLink.h"
#include "FrameClock.h"
#include "IslandTableView.h"
#include "IslandTableViews.h"
#include "ManualClock.h"

namespace {

using namespace jz;

long resident_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

struct Table {
    Table() : frames(clock), screen(link, frames) {
        screen.resize(1280, 720);
        screen.show();
        QCoreApplication::processEvents();
    }
    // A new view of the same turn: a later version with one more event.
    void take(int64_t n) {
        link.send(island_test::table_mid_match_view(int(n + 1), n % 8 + 1));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ManualClock clock;
    FrameClock frames;
    test::FakeIslandLink link;
    IslandTableView screen;
    QImage picture{1280, 720, QImage::Format_ARGB32_Premultiplied};
};

// Taking a view runs every part and the screen's own render (the action row built again).
void BM_TakeView(benchmark::State& state) {
    Table table;
    int64_t n = 0;
    for (auto _ : state) {
        table.take(n++);
        table.clock.advance(16);
    }
}

// Painting the whole screen after a view, the stand-in board included.
void BM_PaintAfterView(benchmark::State& state) {
    Table table;
    table.take(0);
    for (auto _ : state) static_cast<QWidget&>(table.screen).render(&table.picture);  // the widget's paint
}

void BM_MemoryAfterHundredViews(benchmark::State& state) {
    for (auto _ : state) {
        Table table;
        int64_t n = 0;
        for (; n < 10; ++n) table.take(n);
        const long after_ten = resident_kb();
        for (; n < 100; ++n) table.take(n);
        state.counters["rss_growth_kb"] = double(resident_kb() - after_ten);
    }
}

// A throw of a new move every 120 frames, so that every frame measured has one running.
void BM_OneFrame(benchmark::State& state) {
    Table table;
    table.take(0);
    int64_t frame = 0;
    for (auto _ : state) {
        if (frame++ % 120 == 0) {
            state.PauseTiming();
            json moving = island_test::table_mid_match_view(int(frame + 1), frame / 120 % 8 + 1);
            moving["phase"] = "moving";
            moving["move"] = {{"id", frame}, {"matchId", "m1"}, {"seat", 1}, {"path", {8, 9}},
                              {"durationMs", 3200}, {"remainingMs", 3200}, {"pacing", "full"}};
            moving["dice"] = {5, 2};
            table.link.send(moving);
            state.ResumeTiming();
        }
        table.clock.advance(16);
        table.frames.frame();
    }
}

}  // namespace

BENCHMARK(BM_TakeView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintAfterView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryAfterHundredViews)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneFrame)->Unit(benchmark::kMicrosecond);
