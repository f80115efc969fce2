#include <benchmark/benchmark.h>

#include "AeroMatch.h"

namespace {

// A whole game of four AI teams through the rules alone: roll, choose with the AI, move, end the turn.
void BM_WholeGameOfFourAITeams(benchmark::State& state) {
    uint64_t seed = 1;
    int64_t rolls = 0;
    for (auto _ : state) {
        jz::AeroMatch match(seed++);
        while (match.phase != jz::AeroMatch::Phase::Finished) {
            match.roll();
            ++rolls;
            if (match.phase == jz::AeroMatch::Phase::Choose) benchmark::DoNotOptimize(match.move(match.ai_piece()));
            match.end_turn();
        }
        benchmark::DoNotOptimize(match.winner);
    }
    state.counters["rolls/game"] = benchmark::Counter(double(rolls) / double(state.iterations()));
}

}  // namespace

BENCHMARK(BM_WholeGameOfFourAITeams)->Unit(benchmark::kMillisecond);
