/*
 * Times win and claim checks on hands holding four wildcards, through the north-eastern rule set
 * and through the wildcard solver directly. The rule set is prepared once per benchmark run,
 * outside the timed loop. Hands and melds are sized together, since a win without kongs takes 14
 * tiles in all.
 */
#include <benchmark/benchmark.h>

#include "GameRandom.h"
#include "WildcardHandShapeSolver.h"
#include "DongbeiRuleSet.h"

namespace {

constexpr int W = 105;

// A north-eastern rule set whose hand has the wildcard 105.
jz::DongbeiRuleSet dongbei_with_wildcard() {
    jz::DongbeiRuleSet rules(nlohmann::json{{"hun", true}});
    jz::GameRandom random(1);
    // This set-up has to yield the same wildcard as W; with another one the W tiles in the hands
    // would count as plain tiles and a different search would be timed.
    jz::TileDeck deck(random, {104, 104, 104}, [](int) { return 40; });
    deck.deal_to_players(4, 0);
    rules.on_hand_started(deck);
    return rules;
}

// Four wildcards among scattered natural tiles: the search has to try nearly every grouping.
const std::vector<std::vector<int>> SCATTERED_OPEN{{1, 4, 7, 101, 107, 201, 204, W, W, W, W},
                                                   {2, 5, 8, 103, 106, 109, 203, W, W, W, W},
                                                   {1, 9, 102, 108, 205, 310, 314, W, W, W, W}};
// Ten natural tiles and four wildcards make 14, as these hands go with no melds.
const std::vector<std::vector<int>> SCATTERED_CONCEALED{{1, 4, 7, 101, 104, 107, 201, 204, 207, 310, W, W, W, W},
                                                        {2, 5, 8, 102, 106, 109, 203, 206, 311, 315, W, W, W, W},
                                                        {1, 9, 101, 109, 201, 209, 310, 311, 312, 313, W, W, W, W}};

void BM_DongbeiWinFourWildcards(benchmark::State& state) {
    auto rules = dongbei_with_wildcard();
    // The open hands hold 11 tiles; this chi brings them to 14.
    jz::Melds chi{{jz::Meld::CHI, {2, 3, 4}}};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules.check_win(SCATTERED_OPEN[i], chi));
        i = (i + 1) % SCATTERED_OPEN.size();
    }
}

// Every discard: the three other seats asked for their claims, each holding four wildcards.
void BM_DongbeiClaimThreeSeatsFourWildcards(benchmark::State& state) {
    auto rules = dongbei_with_wildcard();
    jz::Melds chi{{jz::Meld::CHI, {2, 3, 4}}};
    std::vector<std::vector<int>> hands;
    // Dropping the first tile, a natural one, leaves ten with all four wildcards; the chi and the
    // discarded 6 bring that to 14.
    for (const auto& hand : SCATTERED_OPEN) hands.emplace_back(hand.begin() + 1, hand.end());
    for (auto _ : state)
        for (size_t seat = 0; seat < 3; ++seat)
            benchmark::DoNotOptimize(rules.check_discard_actions(hands[seat], chi, 6, seat == 0));
}

void BM_WildcardSolverFourWildcards(benchmark::State& state) {
    size_t i = 0;
    jz::Melds none;
    for (auto _ : state) {
        // The solver is built anew for each hand, so its construction is part of the time.
        benchmark::DoNotOptimize(jz::WildcardHandShapeSolver(W).check_win_with_melds(SCATTERED_CONCEALED[i], none));
        i = (i + 1) % SCATTERED_CONCEALED.size();
    }
}

}  // namespace

BENCHMARK(BM_DongbeiWinFourWildcards);
BENCHMARK(BM_DongbeiClaimThreeSeatsFourWildcards);
BENCHMARK(BM_WildcardSolverFourWildcards);
