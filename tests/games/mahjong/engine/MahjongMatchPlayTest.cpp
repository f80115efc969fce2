#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "JsonRead.h"
#include "MahjongMatch.h"
#include "ClassicRuleSet.h"
#include "TonghuaRuleSet.h"

using jz::GameRound;
using jz::MahjongMatch;
using json = nlohmann::json;

namespace {

std::vector<jz::GameSeat> ai_seats() {
    std::vector<jz::GameSeat> seats;
    for (int i = 1; i <= 4; ++i) seats.push_back({"ai", "", "AI " + std::to_string(i), "AI", true});
    return seats;
}

struct Outcome {
    int hands = 0;
    int wins = 0;
    int64_t elapsed_ms = 0;
};

// Plays hands until one ends the match, ticking `step_ms` at a time; checks every finished
// hand and that each view stays whole.
Outcome play_match(MahjongMatch& match, int64_t step_ms) {
    Outcome out;
    int64_t now = 0;
    EXPECT_EQ(match.begin(now), (json{{"ok", true}}));
    for (;;) {
        const int64_t hand_start = now;
        while (match.round()->phase() != GameRound::GAME_OVER) {
            now += step_ms;
            match.tick(now);
            if (now - hand_start > 4 * 3600 * 1000) {
                ADD_FAILURE() << "a hand did not end";
                return out;
            }
        }
        ++out.hands;
        const json view = match.view_for(out.hands % 4);
        const json& result = view["round_result"];
        EXPECT_EQ(view["timer"]["seat"], MahjongMatch::NO_TIMER);
        std::vector<int> changes = result["score_changes"];
        EXPECT_EQ(std::accumulate(changes.begin(), changes.end(), 0), 0);
        if (!jz::read_bool(result, "is_draw")) {
            ++out.wins;
            // A kong counts as one set of three: its fourth tile came with a replacement.
            EXPECT_EQ(result["winner_hand"].size() + 3 * result["winner_melds"].size() +
                          (result["win_tile"] == -1 ? 0 : 1),
                      14u);
        }
        if (jz::read_bool(result, "is_match_over") || out.hands > 2000) break;
        EXPECT_EQ(match.next_round(), (json{{"ok", true}}));
    }
    EXPECT_LE(out.hands, 2000);
    out.elapsed_ms = now;
    return out;
}

// After the last hand, the next deal is a fresh match in the same driver.
void expect_restart(MahjongMatch& match, const std::string& id) {
    ASSERT_EQ(match.next_round(), (json{{"ok", true}}));
    const GameRound& round = *match.round();
    for (const auto& player : round.players()) EXPECT_EQ(player.score, round.rules().initial_score());
    EXPECT_EQ(round.dealer_seat(), 0);
    EXPECT_EQ(round.round_wind(), 0);
    EXPECT_EQ(round.round_number(), 1);
    EXPECT_EQ(match.match_id(), id);
}

struct Variant {
    const char* name;
    json options;
    MahjongMatch::RulesMaker rules;
};

}  // namespace

class MahjongMatchPlay : public ::testing::TestWithParam<Variant> {};

// Four AI seats play a whole match to its end, and the next deal starts a fresh one.
TEST_P(MahjongMatchPlay, WholeMatchOfFourAISeats) {
    const Variant& variant = GetParam();
    MahjongMatch match(std::hash<std::string>()(variant.name), variant.rules);
    match.instant = true;
    match.setup(ai_seats(), variant.options, 1700000000);
    const Outcome out = play_match(match, 1);
    EXPECT_GT(out.wins, 0);
    EXPECT_GE(out.hands, 4);
    expect_restart(match, match.match_id());
}

INSTANTIATE_TEST_SUITE_P(
    EveryRuleSet, MahjongMatchPlay,
    ::testing::Values(
        Variant{"standard", json::object(), nullptr}, Variant{"standard_seven_pairs", {{"sevenPairs", true}}, nullptr},
        Variant{"north_eastern", {{"variant", "dongbei"}}, nullptr},
        Variant{"north_eastern_no_wildcard", {{"variant", "dongbei"}, {"hun", false}}, nullptr},
        Variant{"classic", json::object(), [](const json&) { return std::make_shared<jz::ClassicRuleSet>(); }},
        Variant{"tonghua", json::object(), [](const json&) { return std::make_shared<jz::TonghuaRuleSet>(); }},
        Variant{"base", json::object(), [](const json&) { return std::make_shared<jz::MahjongRuleSet>(); }}),
    [](const ::testing::TestParamInfo<Variant>& info) { return std::string(info.param.name); });

// The same with the real pacing on a clock advanced frame by frame; seeded, so it replays.
TEST(MahjongMatchPaced, MatchReplaysExactly) {
    std::vector<Outcome> runs;
    for (int run = 0; run < 2; ++run) {
        MahjongMatch match(77);
        match.setup(ai_seats(), json::object(), 1700000000);
        runs.push_back(play_match(match, 16));
        EXPECT_GT(runs.back().elapsed_ms, int64_t(runs.back().hands) * MahjongMatch::DEAL_MS);
    }
    EXPECT_EQ(runs[0].hands, runs[1].hands);
    EXPECT_EQ(runs[0].elapsed_ms, runs[1].elapsed_ms);
}
