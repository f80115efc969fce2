/*
 * Plays whole matches from fixed seeds and expects an empty fault list at the end. The sets cover
 * AI seats, offline humans and a mix, and one match is played twice to show that the seed decides
 * everything compared.
 */
#include <gtest/gtest.h>

#include "IslandSimulation.h"
#include "core/I18n.h"

namespace {

using island_test::IslandSimulation;
using jz::json;

json rounds(int max_rounds, const char* ruleset = "all") {
    return {{"mode", "rounds"}, {"maxRounds", max_rounds}, {"mapId", "kuloo_island"}, {"ruleset", ruleset}, {"pacing", "quick"}};
}

std::string faults(const IslandSimulation& sim) {
    std::string out;
    for (const auto& f : sim.faults()) out += f + "\n";
    return out;
}

TEST(IslandSimulation, SixAISeatsFinishARoundsMatch) {
    jz::I18n i18n;
    for (uint64_t seed : {1, 2, 3}) {
        // Fills Setup in the order ais, offline_humans, options, seed. The rest keeps its
        // defaults, so checks run after every change.
        IslandSimulation sim({6, 0, rounds(30), seed});
        EXPECT_TRUE(sim.run()) << seed;
        EXPECT_EQ(sim.faults(), std::vector<std::string>()) << faults(sim);
        // The round counter may stand one past the limit of 30 when the match ends.
        EXPECT_LE(sim.match().state().round_number, 31);
        EXPECT_FALSE(sim.match().state().winners.empty());
    }
}

TEST(IslandSimulation, FourOfflineHumansFinishToo) {
    jz::I18n i18n;
    IslandSimulation sim({0, 4, rounds(10, "p2"), 7});
    EXPECT_TRUE(sim.run());
    EXPECT_EQ(sim.faults(), std::vector<std::string>()) << faults(sim);
    EXPECT_EQ(sim.match().state().player(0)["kind"], "human");
}

TEST(IslandSimulation, OneSeedReplaysExactly) {
    jz::I18n i18n;
    // Builds a new simulation on each call, so nothing carries over from the first run to the
    // second.
    auto play = [] {
        IslandSimulation sim({6, 0, rounds(20), 11});
        sim.run();
        const jz::IslandState& s = sim.match().state();
        return json{{"version", sim.match().version()}, {"players", s.players}, {"board", s.board},
                    {"logs", sim.match().feed().lines()}, {"winners", s.winners}};
    };
    const json first = play();
    EXPECT_EQ(play(), first);
}

TEST(IslandSimulation, BankruptcyModeKeepsItsInvariantsUpToACap) {
    jz::I18n i18n;
    for (const char* ruleset : {"p1", "p3", "all"}) {
        json options = rounds(30, ruleset);
        options["mode"] = "bankruptcy";
        IslandSimulation sim({3, 1, options, 5});
        // The result is ignored on purpose: a bankruptcy match need not be over after 300 rounds,
        // and the faults alone decide.
        sim.run(300);
        EXPECT_EQ(sim.faults(), std::vector<std::string>()) << ruleset << "\n" << faults(sim);
    }
}

}  // namespace
