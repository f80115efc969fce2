// The board's intake of a six-seat mid-match view on the scene tree (pieces move between two
// views), and the shape check of that view alone.
#include <benchmark/benchmark.h>

#include "ViewBuilder.h"
#include "FrameClock.h"
#include "ManualClock.h"
#include "IslandBoard.h"
#include "IslandViewCheck.h"

namespace {

// The shift moves only the pieces: seats 0 to 5 stand on cells 0, 7 … 35 with shift 0 and on 3, 10
// … 38 with shift 3, never two on one cell.
nlohmann::json mid_match(int shift) {
    island_test::ViewBuilder view(6);
    for (int seat = 0; seat < 6; ++seat) view.player(seat, "position", (seat * 7 + shift) % 40);
    nlohmann::json out = view.build();
    // Every property gets an owner and a level from 1 to 3; a property on cell 8 would go to seat
    // 2 at level 3.
    for (int cell = 0; cell < 40; ++cell)
        if (out["board"][size_t(cell)]["kind"] == "property") {
            out["board"][size_t(cell)]["owner"] = cell % 6;
            out["board"][size_t(cell)]["level"] = 1 + cell % 3;
        }
    for (int i = 0; i < 40; ++i) out["events"].push_back({{"type", "rent"}, {"seat", i % 6}, {"amount", 40}});
    return out;
}

void BM_SetViewSixSeats(benchmark::State& state) {
    jz::ManualClock time;
    jz::FrameClock clock{time};
    jz::IslandBoard board(clock);
    const nlohmann::json views[2] = {mid_match(0), mid_match(3)};
    board.set_view(views[0]);
    int i = 0;
    // The first view is already set, and the index is raised before use, so each timed call
    // receives the view that is not currently shown.
    for (auto _ : state) benchmark::DoNotOptimize(board.set_view(views[++i % 2]));
}
BENCHMARK(BM_SetViewSixSeats)->Unit(benchmark::kMicrosecond);

void BM_ViewCheck(benchmark::State& state) {
    jz::ManualClock time;
    jz::FrameClock clock{time};
    jz::IslandBoard board(clock);
    const nlohmann::json view = mid_match(0);
    // The board serves only to supply the layout; the view is never set on it.
    for (auto _ : state) benchmark::DoNotOptimize(jz::IslandViewCheck::accepts(view, *board.layout()));
}
BENCHMARK(BM_ViewCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
