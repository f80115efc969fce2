/*
 * Times an aeroplane room match on simulated time: the benchmarks raise a millisecond count by 16
 * and hand it to the match, so its pacing costs no real waiting. Both seat the match through one
 * helper and drive it with repeated advance calls until a phase is reached. One measures that
 * whole drive; the other uses it as untimed set-up and measures the view built afterwards.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AeroRoomMatch.h"

namespace {

using Phase = jz::AeroRoomMatch::Phase;

// Humans take the first seats and AI numbering restarts after them: seats(1) gives m-1 as "Player
// 1", then "AI 1" to "AI 3" with empty ids.
std::vector<jz::GameSeat> seats(int humans) {
    std::vector<jz::GameSeat> out;
    for (int i = 0; i < 4; ++i) {
        const std::string number = std::to_string(i + 1);
        if (i < humans) out.push_back({"human", "m-" + number, "Player " + number, "C01", true});
        else out.push_back({"ai", "", "AI " + std::to_string(i + 1 - humans), "AI", true});
    }
    return out;
}

// A whole match of four AI seats with its real pacing, the clock advanced one frame (16 ms) a step; no views.
void BM_WholeAutomaticMatchOfFourSeats(benchmark::State& state) {
    uint64_t seed = 1;
    int64_t changes = 0, simulated_ms = 0;
    for (auto _ : state) {
        jz::AeroRoomMatch match(seed++);
        match.on_changed([&changes] { ++changes; });
        int64_t now = 0;
        match.setup(seats(0), "0123456789abcdef01234567", now);
        while (match.phase() != Phase::Finished) {
            now += 16;
            match.advance(now);
        }
        simulated_ms += now;
    }
    const double games = double(state.iterations());
    state.counters["changes/match"] = benchmark::Counter(double(changes) / games);
    state.counters["minutes/match"] = benchmark::Counter(double(simulated_ms) / 60000.0 / games);
}

// One view of a four-seat match in the middle of a move, with a full log.
void BM_ViewOfAMovingFourSeatMatch(benchmark::State& state) {
    jz::AeroRoomMatch match(3);
    int64_t now = 0;
    match.setup(seats(1), "0123456789abcdef01234567", now);
    match.set_online("m-1", false);
    // Stops only when the log is full, a move is running and the first piece of the side to move
    // has a non-negative position, all at once.
    while (match.logs().size() < jz::AeroRoomMatch::MAX_LOGS || match.phase() != Phase::Moving ||
           match.rules().pieces[match.rules().turn][0] < 0) {
        now += 16;
        match.advance(now);
    }
    size_t keys = 0;
    for (auto _ : state) keys += match.view_for("m-1", now + 100).size();
    benchmark::DoNotOptimize(keys);
}

}  // namespace

BENCHMARK(BM_WholeAutomaticMatchOfFourSeats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewOfAMovingFourSeatMatch)->Unit(benchmark::kMicrosecond);
