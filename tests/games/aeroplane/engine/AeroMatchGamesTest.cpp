// Whole games played by the AI on seeded dice, with the rules' invariants checked after every move.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AeroMatch.h"
#include "AeroRoomMatch.h"

namespace {

using jz::AeroMatch;
using jz::AeroPlan;
using json = nlohmann::json;
using Phase = AeroMatch::Phase;

// Every roll and every plan of one game, in order.
json play_game(uint64_t seed, const std::vector<int>& teams) {
    AeroMatch match(seed);
    match.active_teams = teams;
    json record = json::array();
    int winners = 0;
    // The step cap turns a game that never ends into a failed phase check after the loop instead
    // of a hang.
    for (int step = 0; step < 20000 && match.phase != Phase::Finished; ++step) {
        const int die = match.roll();
        EXPECT_GE(die, 1);
        EXPECT_LE(die, 6);
        record.push_back(die);
        // A roll that leaves no choice skips the move and goes straight to the end of the turn, so
        // the record then holds just the die.
        if (match.phase == Phase::Choose) {
            // Copied before the move, which changes the pieces in place; the checks below compare
            // both states.
            const AeroMatch::Pieces before = match.pieces;
            const int team = match.turn;
            const AeroPlan plan = match.move(match.ai_piece());
            EXPECT_FALSE(plan.empty());
            record.push_back(plan.to_json());
            EXPECT_LE(plan.route_size, AeroPlan::MAX_ROUTE);
            EXPECT_GE(plan.route_size, 1);
            EXPECT_EQ(plan.route[plan.route_size - 1], plan.to);
            // One move can both jump and fly, so the events must stand in ascending order.
            EXPECT_TRUE(std::is_sorted(plan.events.begin(), plan.events.begin() + plan.event_count));
            EXPECT_LE(jz::AeroRoomMatch::movement_ms(plan), 15000);
            for (int t = 0; t < 4; ++t) {
                const bool active = std::find(teams.begin(), teams.end(), t) != teams.end();
                for (int p = 0; p < 4; ++p) {
                    const int at = match.pieces[size_t(t)][size_t(p)];
                    EXPECT_GE(at, -1);
                    EXPECT_LE(at, 57);
                    if (!active) EXPECT_EQ(at, -1);
                    // A plane that has reached 57 stays there: it is neither moved again nor
                    // captured.
                    if (before[size_t(t)][size_t(p)] == 57) EXPECT_EQ(at, 57);
                }
            }
            // True just for the move that takes the team from three planes home to four. The
            // winner must appear on exactly that move, neither earlier nor later.
            const bool fourth_home = match.arrived(team) == 4 && std::count(before[size_t(team)].begin(),
                                                                              before[size_t(team)].end(), 57) == 3;
            EXPECT_EQ(match.winner >= 0, fourth_home);
            if (fourth_home) {
                EXPECT_EQ(match.winner, team);
                ++winners;
            }
        }
        match.end_turn();
        // The move names the winner, but the phase turns to finished when the turn ends, which
        // also stops the loop.
        EXPECT_EQ(match.phase == Phase::Finished, match.winner >= 0);
    }
    EXPECT_EQ(match.phase, Phase::Finished);
    EXPECT_EQ(winners, 1);
    // Nothing moves once the game is over.
    const AeroMatch::Pieces final_pieces = match.pieces;
    EXPECT_EQ(match.roll(), 0);
    EXPECT_EQ(match.ai_piece(), -1);
    EXPECT_TRUE(match.move(0).empty());
    match.end_turn();
    EXPECT_EQ(match.pieces, final_pieces);
    EXPECT_EQ(match.phase, Phase::Finished);
    return record;
}

// The team list {0, 2} leaves a gap, so turn passing has to follow the list rather than count
// upwards.
TEST(AeroMatchGames, SeededGamesOfTwoThreeAndFourTeamsPlayToTheirEnd) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        play_game(seed, {0, 1, 2, 3});
        play_game(seed, {0, 1, 2});
        play_game(seed, {0, 2});
    }
}

// The record holds dice and plans alike, so equality covers the AI's choices as well as the
// generator.
TEST(AeroMatchGames, OneSeedReplaysTheSameGameAnotherDiffers) {
    const json first = play_game(42, {0, 1, 2, 3});
    EXPECT_EQ(play_game(42, {0, 1, 2, 3}), first);
    EXPECT_NE(play_game(43, {0, 1, 2, 3}), first);
}

}  // namespace
