// Frame time of the full island board at 1280 × 720: six pieces, 22 built plots with markers and
// frames, two roadblocks and the pulsing link, with shadows, with and without 4× multisampling.
// Each frame is rendered and read back. Needs OpenGL: run on a display, e.g. tools/with_xvfb.sh.
// The CPU column is the whole process's (the software renderer's threads too); on a busy machine
// the minimum of the repetitions is the steadiest figure, and LP_NUM_THREADS=0 keeps Mesa on one thread.
#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>

#include "MidMatchView.h"
#include "FrameClock.h"
#include "ManualClock.h"
#include "IslandBoard.h"
#include "BoardViewport.h"

namespace {

void BM_FullBoardFrame1280x720(benchmark::State& state) {
    if (!jz::BoardViewport::gl_available()) {
        state.SkipWithError("no OpenGL on this platform");
        return;
    }
    jz::ManualClock time;
    jz::FrameClock clock{time};
    jz::IslandBoard board(clock, nullptr, nullptr, int(state.range(0)));
    board.resize(1280, 720);
    board.show();
    board.set_view(island_test::mid_match_view());
    for (int i = 0; i < 5; ++i) {
        time.advance(16);
        clock.frame();
        QApplication::processEvents();
    }
    for (auto _ : state) {
        time.advance(16);
        clock.frame();
        benchmark::DoNotOptimize(board.viewport()->grab_frame());
    }
}
BENCHMARK(BM_FullBoardFrame1280x720)->Arg(0)->Arg(4)->ArgName("msaa")->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("p95", [](const std::vector<double>& v) {
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        return s[std::min(s.size() - 1, size_t(double(s.size()) * 0.95))];
    });

void BM_SetViewAllPlotsChange(benchmark::State& state) {
    jz::ManualClock time;
    jz::FrameClock clock{time};
    jz::IslandBoard board(clock);
    nlohmann::json views[2] = {island_test::mid_match_view(), island_test::mid_match_view()};
    for (auto& cell : views[1]["board"])
        if (cell["kind"] == "property") {
            cell["owner"] = (cell["owner"].get<int>() + 1) % 6;
            cell["level"] = 1 + cell["level"].get<int>() % 3;
        }
    board.set_view(views[0]);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(board.set_view(views[++i % 2]));
}
BENCHMARK(BM_SetViewAllPlotsChange)->Unit(benchmark::kMicrosecond);

}  // namespace
