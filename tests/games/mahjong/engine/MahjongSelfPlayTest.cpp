/*
 * Plays whole four-seat matches under six rule-set configurations and checks on each reported move
 * that no points or tiles go missing. play_match drives the hands while the on_move callback
 * inspects the round in progress, and the final result is read once the match has ended. Further
 * cases pin how rival claims on one discard are ranked and that equal seeds replay the same match.
 */
#include <gtest/gtest.h>

#include <functional>

#include "MahjongFixtures.h"
#include "ClaimPriority.h"
#include "MahjongSelfPlay.h"
#include "DongbeiRuleSet.h"
#include "JorviZetRuleSet.h"
#include "MahjongRuleRegistry.h"

using jz::ClaimPriority;
using jz::MahjongSelfPlay;
using json = nlohmann::json;

namespace {

constexpr int MAX_HANDS = 600;

struct Variant {
    const char* name;
    std::function<std::shared_ptr<jz::MahjongRuleSet>()> make;
};

const std::vector<Variant> VARIANTS{
    {"classic", [] { return jz::MahjongRuleRegistry::create(); }},
    {"standard", [] { return std::make_shared<jz::JorviZetRuleSet>(json{{"sevenPairs", false}}); }},
    {"standard+sevenPairs", [] { return std::make_shared<jz::JorviZetRuleSet>(json{{"sevenPairs", true}}); }},
    {"dongbei", [] { return std::make_shared<jz::DongbeiRuleSet>(json{{"hun", false}}); }},
    {"dongbei+hun", [] { return std::make_shared<jz::DongbeiRuleSet>(json{{"hun", true}}); }},
    {"tonghua", [] { return jz::MahjongRuleRegistry::create("tonghua", 1); }},
};

}  // namespace

// winner returns a position in the claim list, not a seat, and -1 when nobody claims. In the first
// case position 1 is seat 2's peng; in the second it is seat 1's hu, one step from seat 0 where
// seat 3 is three steps away.
TEST(ClaimPriority, WinThenKongOrPengThenChiNearestSeatFirst) {
    EXPECT_EQ(ClaimPriority::winner({{1, "chi"}, {2, "peng"}}, 0), 1);
    EXPECT_EQ(ClaimPriority::winner({{3, "hu"}, {1, "hu"}, {2, "gang"}}, 0), 1);
    EXPECT_EQ(ClaimPriority::winner({{0, "hu"}, {1, "hu"}}, 2), 0);  // seat 0 is nearer after seat 2
    EXPECT_EQ(ClaimPriority::winner({{1, "pass"}, {2, "pass"}}, 0), -1);
    EXPECT_EQ(ClaimPriority::winner({}, 0), -1);
    EXPECT_EQ(ClaimPriority::winner({{1, "odd"}, {3, "chi"}}, 0), 1);
    // The peng group counts 10 and seat 3 sits 3 places after seat 0, giving 13; lower ranks win.
    EXPECT_EQ(ClaimPriority::rank("peng", 3, 0), 13);
}

TEST(MahjongSelfPlay, FourAIsFinishWholeMatchesUnderEveryRuleSet) {
    for (const Variant& variant : VARIANTS)
        for (uint64_t seed : {1u, 2u}) {
            SCOPED_TRACE(std::string(variant.name) + " seed " + std::to_string(seed));
            MahjongSelfPlay play(variant.make(), seed);
            int moves = 0, off_total = 0;
            play.on_move([&] {
                ++moves;
                int total = 0;
                for (const auto& seat : play.round().players()) total += seat.score;
                // Four seats at 25000 make 100000, and points may only move between seats, even in
                // mid-hand. Counting the misses gives one failure per match instead of one per
                // move.
                off_total += total != 100000;
                jz::test::expect_all_tiles(play.round());
            });
            ASSERT_TRUE(play.play_match(MAX_HANDS)) << play.hands_played() << " hands";
            const json& result = play.round().last_round_result();
            EXPECT_TRUE(result["is_match_over"].get<bool>());
            EXPECT_EQ(result["final_ranking"].size(), 4u);
            // Four winds of four hands are the shortest full match; repeated hands only add to it.
            EXPECT_GE(play.hands_played(), 16);
            EXPECT_GT(moves, play.hands_played() * 20);
            EXPECT_EQ(off_total, 0);
        }
}

TEST(MahjongSelfPlay, SameSeedSameMatch) {
    auto final_scores = [](uint64_t seed) {
        MahjongSelfPlay play(std::make_shared<jz::DongbeiRuleSet>(json{{"hun", true}}), seed);
        // ASSERT_TRUE would not compile here, since it expands to a bare return and this lambda
        // returns a value.
        EXPECT_TRUE(play.play_match(MAX_HANDS));
        json scores = json::array();
        for (const auto& seat : play.round().players()) scores.push_back(seat.score);
        return json{{"hands", play.hands_played()}, {"scores", scores}};
    };
    EXPECT_EQ(final_scores(7), final_scores(7));
    EXPECT_NE(final_scores(7), final_scores(8));
}
