/*
 * Times the mahjong AI at two scales: one decision on a ready-dealt hand, and whole matches of
 * self-play under two rule sets. The decision loops cycle through 1024 hands dealt from a fixed
 * seed before timing starts, so dealing is not part of the result. The match loops build and play
 * a fresh match in each iteration.
 */
#include <benchmark/benchmark.h>

#include "GameRandom.h"
#include "JorviZetAI.h"
#include "MahjongSelfPlay.h"
#include "TileDeck.h"
#include "DongbeiRuleSet.h"
#include "JorviZetRuleSet.h"

#include <algorithm>
#include <functional>

namespace {

std::vector<std::vector<int>> sorted_hands(size_t count) {
    jz::GameRandom random(5);
    std::vector<std::vector<int>> hands;
    while (hands.size() < count) {
        jz::TileDeck deck(random);
        // A hand is cut only while 14 tiles are left, so the wall's tail is dropped: 136 tiles
        // would give nine hands and leave ten.
        for (size_t at = 0; at + 14 <= deck.wall().size() && hands.size() < count; at += 14) {
            hands.emplace_back(deck.wall().begin() + long(at), deck.wall().begin() + long(at + 14));
            std::sort(hands.back().begin(), hands.back().end());
        }
    }
    return hands;
}

void BM_AIDiscard(benchmark::State& state) {
    jz::JorviZetAI ai;
    ai.wildcard = 105;
    auto hands = sorted_hands(1024);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ai.choose_discard(hands[i]));
        i = (i + 1) % hands.size();
    }
}

// A claim offer with chi options, as the engine hands it over.
void BM_AIClaimDecision(benchmark::State& state) {
    jz::JorviZetAI ai;
    auto hands = sorted_hands(1024);
    jz::PendingAction entry;
    entry.actions = {"chi", "pass"};
    entry.chi_options = {{4, 5, 6}, {3, 4, 5}, {2, 3, 4}};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ai.decide(entry, hands[i]));
        i = (i + 1) % hands.size();
    }
}

// Whole matches of four AI seats on the hand engine, a new seed each time.
void play_matches(benchmark::State& state, const std::function<std::shared_ptr<jz::MahjongRuleSet>()>& make) {
    uint64_t seed = 0;
    int hands = 0;
    for (auto _ : state) {
        // Seeds run 1, 2, 3 and so on, and make() supplies a new rule set each time, so the number
        // of iterations decides which matches are played.
        jz::MahjongSelfPlay play(make(), ++seed);
        benchmark::DoNotOptimize(play.play_match(1000));
        hands += play.hands_played();
    }
    // kAvgIterations divides the total by the iterations: 60 hands over 5 matches show as 12.
    state.counters["hands"] = benchmark::Counter(hands, benchmark::Counter::kAvgIterations);
}

void BM_AIMatchStandard(benchmark::State& state) {
    play_matches(state, [] { return std::make_shared<jz::JorviZetRuleSet>(nlohmann::json{{"sevenPairs", true}}); });
}

void BM_AIMatchDongbeiWithWildcard(benchmark::State& state) {
    play_matches(state, [] { return std::make_shared<jz::DongbeiRuleSet>(nlohmann::json{{"hun", true}}); });
}

}  // namespace

BENCHMARK(BM_AIMatchStandard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AIMatchDongbeiWithWildcard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AIDiscard);
BENCHMARK(BM_AIClaimDecision);
