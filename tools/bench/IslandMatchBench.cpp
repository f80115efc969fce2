#include <benchmark/benchmark.h>

#include "IslandSimulation.h"

namespace {

using island_test::IslandSimulation;

const nlohmann::json HUNDRED_ROUNDS{{"mode", "rounds"}, {"maxRounds", 100}, {"mapId", "kuloo_island"},
                                    {"ruleset", "all"}, {"pacing", "quick"}};

// A six-AI match of 100 rounds advanced in 50 ms virtual frames, without building views.
void BM_SixAIMatchOfHundredRounds(benchmark::State& state) {
    uint64_t seed = 1;
    int64_t frames = 0, changes = 0;
    for (auto _ : state) {
        IslandSimulation sim({6, 0, HUNDRED_ROUNDS, seed++, 50, false});
        sim.run();
        frames += sim.frames();
        changes += sim.changes();
    }
    state.counters["frames/match"] = benchmark::Counter(double(frames) / double(state.iterations()));
    state.counters["actions/match"] = benchmark::Counter(double(changes) / double(state.iterations()));
}

// A frame with nothing due: the piece is still walking.
void BM_IdleFrame(benchmark::State& state) {
    IslandSimulation sim({6, 0, HUNDRED_ROUNDS, 3, 50, false});
    jz::IslandMatch& match = sim.match();
    for (int guard = 0; guard < 100000 && match.phase() != "moving"; ++guard) match.advance(sim.now() + guard * 50);
    const int64_t now = match.state().move_end_ms - 1;
    for (auto _ : state) match.advance(now);
}

}  // namespace

BENCHMARK(BM_SixAIMatchOfHundredRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleFrame);

namespace {

// A mid-game match of six seats: a seeded simulation stopped in round 30.
struct MidGame {
    island_test::IslandSimulation sim{{0, 6, HUNDRED_ROUNDS, 5, 50, false}};
    MidGame() { sim.run(29); }
};

// What the host sends for one change: every seat's view as wire text, after the change dropped
// what the views of the last version shared.
void BM_SixViewsOfOneChange(benchmark::State& state) {
    MidGame game;
    jz::IslandMatch& match = game.sim.match();
    const int64_t now = game.sim.now();
    size_t bytes = 0;
    for (auto _ : state) {
        match.state();  // mutable access: the shared parts are built again
        bytes = 0;
        for (int seat = 0; seat < 6; ++seat) bytes += match.view_text(seat, now).size();
    }
    state.counters["bytes/view"] = double(bytes) / 6;
    state.counters["round"] = double(match.state().round_number);
}

// One seat's view text at a new moment of the same version (a timer's refresh).
void BM_OneViewMidGame(benchmark::State& state) {
    MidGame game;
    jz::IslandMatch& match = game.sim.match();
    int64_t now = game.sim.now();
    for (auto _ : state) benchmark::DoNotOptimize(match.view_text(2, ++now));
}

// The view as a record, for the host's own screen: the common parts once per moment, then a copy.
void BM_OneViewRecordMidGame(benchmark::State& state) {
    MidGame game;
    jz::IslandMatch& match = game.sim.match();
    int64_t now = game.sim.now();
    for (auto _ : state) benchmark::DoNotOptimize(match.view_for("m2", ++now));
}

}  // namespace

BENCHMARK(BM_OneViewMidGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SixViewsOfOneChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneViewRecordMidGame)->Unit(benchmark::kMicrosecond);
