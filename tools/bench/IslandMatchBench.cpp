#include <benchmark/benchmark.h>

#include "island/IslandSimulation.h"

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

// The six views of one change in a mid-game match (a seeded simulation stopped in round 30).
void BM_SixViewsMidGame(benchmark::State& state) {
    island_test::IslandSimulation sim({0, 6, HUNDRED_ROUNDS, 5, 50, false});
    sim.run(29);
    jz::IslandMatch& match = sim.match();
    size_t bytes = 0;
    for (int seat = 0; seat < 6; ++seat) bytes += match.view_for("m" + std::to_string(seat), sim.now()).dump().size();
    for (auto _ : state) {
        for (int seat = 0; seat < 6; ++seat) benchmark::DoNotOptimize(match.view_for("m" + std::to_string(seat), sim.now()));
    }
    state.counters["bytes/view"] = double(bytes) / 6;
    state.counters["round"] = double(match.state().round_number);
}

}  // namespace

BENCHMARK(BM_SixViewsMidGame)->Unit(benchmark::kMicrosecond);
