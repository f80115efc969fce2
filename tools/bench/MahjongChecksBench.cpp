/*
 * Measures the win check on random and on winning hands, and the claim check that follows a
 * discard. The inputs are dealt from a fixed seed or written out before the timed loop, which
 * steps through them with a wrapping index.
 */
#include <benchmark/benchmark.h>

#include "GameRandom.h"
#include "TileDeck.h"
#include "WinChecker.h"
#include "JorviZetRuleSet.h"

namespace {

struct Table {
    std::vector<std::vector<int>> hands;  // four 13-tile hands
    int discard = 0;
};

std::vector<std::vector<int>> random_hands(size_t count, size_t size) {
    jz::GameRandom random(99);
    std::vector<std::vector<int>> hands;
    while (hands.size() < count) {
        jz::TileDeck deck(random);
        // The size must not exceed the wall, or this loop adds nothing and the outer one never
        // ends.
        for (size_t at = 0; at + size <= deck.wall().size() && hands.size() < count; at += size)
            hands.emplace_back(deck.wall().begin() + long(at), deck.wall().begin() + long(at + size));
    }
    return hands;
}

void BM_CheckWinRandomHand(benchmark::State& state) {
    auto hands = random_hands(4096, 14);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(jz::WinChecker::check_win(hands[i]));
        i = (i + 1) % hands.size();
    }
}

// Ready hands: every call has to run the full search to its success.
void BM_CheckWinWinningHand(benchmark::State& state) {
    // The first hand splits into 111 234 678 999 and the pair 55.
    std::vector<std::vector<int>> hands{{1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 5},
                                        {102, 103, 104, 104, 105, 106, 205, 205, 205, 206, 207, 208, 310, 310},
                                        {1, 2, 3, 3, 4, 5, 5, 6, 7, 7, 8, 9, 201, 201}};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(jz::WinChecker::check_win(hands[i]));
        i = (i + 1) % hands.size();
    }
}

// What every discard costs: the standard variant asked for the three other seats' claims.
void BM_ClaimCheckThreeSeats(benchmark::State& state) {
    jz::JorviZetRuleSet rules;
    auto hands = random_hands(4096, 13);
    // One hand of 136 tiles serves as the stream of discards; auto copies it before the temporary
    // outer vector dies, where a reference would dangle.
    auto discards = random_hands(1, 136).front();
    size_t i = 0;
    jz::Melds none;
    for (auto _ : state) {
        int tile = discards[i % discards.size()];
        for (size_t seat = 1; seat <= 3; ++seat)
            benchmark::DoNotOptimize(rules.check_discard_actions(hands[(i + seat) % hands.size()], none, tile, seat == 1));
        // The seats read hands i+1 to i+3, so a step of 3 moves on to unread ones: 1, 2, 3, then
        // 4, 5, 6.
        i = (i + 3) % hands.size();
    }
}

}  // namespace

BENCHMARK(BM_CheckWinRandomHand);
BENCHMARK(BM_CheckWinWinningHand);
BENCHMARK(BM_ClaimCheckThreeSeats);
