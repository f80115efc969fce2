/*
 * Plays whole matches with a seeded random player and checks conditions that must hold at every
 * step, not fixed outcomes. play_out drives one GameRound through a number of hands, taking one
 * move at a time from random_step, where the round's phase decides which kind of move is made. The
 * state callback counts signals, so each accepted step can be matched with exactly one
 * notification. check_play then reads the returned Tally to confirm that wins, a used-up wall and
 * the main actions really came up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "MahjongFixtures.h"
#include "JsonRead.h"
#include "GameRound.h"
#include "ClassicRuleSet.h"
#include "DongbeiRuleSet.h"
#include "JorviZetRuleSet.h"
#include "TonghuaRuleSet.h"

using jz::GameRound;
using json = nlohmann::json;

namespace {

// A robbed kong counts under "win" and again under "rob", so the outcomes can add up to more than
// the number of hands.
struct Tally {
    std::map<std::string, int> outcomes;  // "win", draw reasons, "rob"
    std::map<std::string, int> actions;
};

// Throws a lone tile (no copy, no neighbour) where there is one, sometimes any tile, so
// hands get close enough to winning for the rare paths to come up.
int pick_discard(const std::vector<int>& hand, jz::GameRandom& policy) {
    if (policy.unit() < 0.15) return int(policy.range(0, int64_t(hand.size()) - 1));
    std::vector<int> lone;
    for (size_t i = 0; i < hand.size(); ++i) {
        int t = hand[i];
        bool alone = std::count(hand.begin(), hand.end(), t) == 1;
        // Within one hundred, a tile at most two away counts as a neighbour: 104 is kept company
        // by 102 or 106, but not by 107. Tiles from 300 up can only be paired by a copy.
        for (int u : hand)
            if (u != t && t < 300 && u / 100 == t / 100 && std::abs(u - t) <= 2) alone = false;
        if (alone) lone.push_back(int(i));
    }
    if (lone.empty()) return int(policy.range(0, int64_t(hand.size()) - 1));
    return lone[size_t(policy.range(0, int64_t(lone.size()) - 1))];
}

// One step of a seeded random player: nearly always wins when it can, often claims and kongs.
bool random_step(GameRound& round, jz::GameRandom& policy, Tally& tally) {
    switch (round.phase()) {
    case GameRound::DRAWING:
        // The drawn tile is not checked: on a used-up wall the call yields none but still ends the
        // hand, which is a legal step.
        round.draw_for_current();
        return true;
    case GameRound::DISCARDING: {
        return round.discard_tile(pick_discard(round.get_my_hand(round.current_seat()), policy));
    }
    case GameRound::RESPONDING: {
        const auto& pending = round.pending_actions();
        // A copy, so the seat and options stay valid while process_action changes the pending
        // list.
        jz::PendingAction offer = pending[size_t(policy.range(0, int64_t(pending.size()) - 1))];
        std::string action = "pass";
        for (const auto& a : offer.actions) {
            bool win = a == "hu" || a == "zimo";
            // Actions are rolled in the order offered. With hu, peng, pass the odds are 0.9 for
            // hu, 0.1 * 0.6 = 0.06 for peng and 0.04 for pass.
            if (a != "pass" && policy.unit() < (win ? 0.9 : 0.6)) {
                action = a;
                break;
            }
        }
        // Stays null for actions that need no tile, such as peng, hu or pass.
        json choice;
        if (action == "chi") choice = offer.chi_options[size_t(policy.range(0, int64_t(offer.chi_options.size()) - 1))];
        if (offer.action_tiles.count(action)) {
            const auto& tiles = offer.action_tiles.at(action);
            choice = tiles[size_t(policy.range(0, int64_t(tiles.size()) - 1))];
        }
        ++tally.actions[action];
        return round.process_action(offer.seat, action, choice);
    }
    default:
        return false;
    }
}

template <class Rules>
Tally play_out(std::shared_ptr<Rules> rules, uint64_t seed, int hands) {
    Tally tally;
    // Two generators, so the player's choices do not use up numbers meant for shuffling the walls.
    jz::GameRandom walls(seed), policy(seed * 31 + 7);
    GameRound round(walls, rules);
    int signals = 0;
    round.on_state_changed([&](const json& state) {
        ++signals;
        EXPECT_EQ(state.contains("wildcard"), rules->round_metadata().contains("wildcard"));
    });
    EXPECT_TRUE(round.start_round({"A", "B", "C", "D"}, int(seed % 4), 0, 1));
    for (int hand = 0; hand < hands; ++hand) {
        for (int step = 0; round.phase() != GameRound::GAME_OVER; ++step) {
            jz::test::expect_all_tiles(round);
            // A fatal failure inside expect_all_tiles only leaves that helper, so it has to be
            // looked up here. The step limit stops a hand that never reaches GAME_OVER.
            if (::testing::Test::HasFatalFailure() || step > 1000) {
                ADD_FAILURE() << "seed " << seed << " hand " << hand << " step " << step;
                return tally;
            }
            int before = signals;
            bool accepted = random_step(round, policy, tally);
            EXPECT_TRUE(accepted);
            EXPECT_EQ(signals, before + 1);
            // A refused operation in between never signals.
            before = signals;
            // Both probes must fail in whatever phase the step led to, GAME_OVER included; a draw
            // is tried only where it is out of turn.
            if (round.phase() != GameRound::DRAWING) EXPECT_EQ(round.draw_for_current(), -1);
            EXPECT_FALSE(round.discard_tile(99));
            EXPECT_EQ(signals, before);
        }
        jz::test::expect_all_tiles(round);
        const json& result = round.last_round_result();
        std::vector<int> changes = result["score_changes"];
        EXPECT_EQ(std::accumulate(changes.begin(), changes.end(), 0), 0);
        int total = 0;
        for (const auto& p : round.players()) total += p.score;
        // Four seats starting at 25000 each; payments only move points between them.
        EXPECT_EQ(total, 100000);
        ++tally.outcomes[result["is_draw"] ? std::string(result["draw_reason"]) : "win"];
        if (jz::read_bool(result, "is_rob_gang")) ++tally.outcomes["rob"];
        if (jz::read_bool(result, "is_match_over")) {
            EXPECT_EQ(result["final_ranking"].size(), 4u);
            EXPECT_FALSE(round.start_next_round());
            EXPECT_TRUE(round.restart_match());
        } else {
            EXPECT_TRUE(round.start_next_round());
        }
    }
    return tally;
}

}  // namespace

// Seeded random play: every step signals once, refusals never do, every tile stays
// accounted for, payments balance, and hands follow each other to the match end and beyond.
template <class Rules>
void check_play(std::shared_ptr<Rules> rules, uint64_t seed) {
    Tally tally = play_out(rules, seed, 30);
    // Indexing a missing key gives 0, so an outcome or action that never came up fails here. A
    // change that alters the course of random play may need another seed.
    EXPECT_GT(tally.outcomes["win"], 0);
    EXPECT_GT(tally.outcomes["wall_exhausted"], 0);
    for (const char* action : {"chi", "peng", "gang", "an_gang", "hu", "zimo"}) EXPECT_GT(tally.actions[action], 0) << action;
}

TEST(GameRoundPlayout, Classic) { check_play(std::make_shared<jz::ClassicRuleSet>(), 1); }
TEST(GameRoundPlayout, StandardWithSevenPairs) { check_play(std::make_shared<jz::JorviZetRuleSet>(json{{"sevenPairs", true}}), 2); }
TEST(GameRoundPlayout, StandardWithoutSevenPairs) { check_play(std::make_shared<jz::JorviZetRuleSet>(), 3); }
TEST(GameRoundPlayout, Base) { check_play(std::make_shared<jz::MahjongRuleSet>(), 4); }
TEST(GameRoundPlayout, NorthEasternWithWildcard) { check_play(std::make_shared<jz::DongbeiRuleSet>(json{{"hun", true}}), 7); }
TEST(GameRoundPlayout, Tonghua) { check_play(std::make_shared<jz::TonghuaRuleSet>(), 6); }
