#include <benchmark/benchmark.h>

#include "JsonRead.h"
#include "MahjongMatch.h"

namespace {

std::vector<jz::GameSeat> seats(const char* first_kind) {
    std::vector<jz::GameSeat> out{{first_kind, "m-host", "Host", "C01", true}};
    for (int i = 1; i <= 3; ++i) out.push_back({"ai", "", "AI " + std::to_string(i), "AI", true});
    return out;
}

// Plays the current hand on a clock advanced one frame (16 ms) at a time; the frames it took.
int64_t play_hand(jz::MahjongMatch& match, int64_t& now) {
    int64_t frames = 0;
    while (match.round()->phase() != jz::GameRound::GAME_OVER) {
        now += 16;
        match.tick(now);
        ++frames;
    }
    return frames;
}

// A whole match of four AI seats through the driver, with its real pacing.
void BM_WholeMatchOfFourAISeats(benchmark::State& state) {
    uint64_t seed = 1;
    int64_t hands = 0, frames = 0;
    for (auto _ : state) {
        jz::MahjongMatch match(seed++);
        match.setup(seats("ai"), nlohmann::json::object(), 1700000000);
        int64_t now = 0;
        match.begin(now);
        for (;;) {
            frames += play_hand(match, now);
            ++hands;
            if (jz::read_bool(match.round()->last_round_result(), "is_match_over")) break;
            match.next_round();
        }
    }
    state.counters["hands/match"] = benchmark::Counter(double(hands) / double(state.iterations()));
    state.counters["frames/match"] = benchmark::Counter(double(frames) / double(state.iterations()));
}

// All four views after one change of a hand in play.
void BM_FourViewsAfterAChange(benchmark::State& state) {
    jz::MahjongMatch match(3);
    match.setup(seats("human"), nlohmann::json::object(), 1700000000);
    int64_t now = 0;
    match.begin(now, 1);
    // Into the middle of the hand: a few rounds of discards.
    for (int frame = 0; frame < 400 && match.round()->phase() != jz::GameRound::GAME_OVER; ++frame) {
        now += 16;
        match.tick(now);
    }
    size_t bytes = 0;
    for (auto _ : state) {
        for (int seat = 0; seat < 4; ++seat) bytes += match.view_for(seat).size();
    }
    benchmark::DoNotOptimize(bytes);
}

}  // namespace

BENCHMARK(BM_WholeMatchOfFourAISeats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourViewsAfterAChange)->Unit(benchmark::kMicrosecond);
