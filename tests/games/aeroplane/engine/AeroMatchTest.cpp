/*
 * Checks the aeroplane rules one at a time by setting up a match's public state, feeding it a
 * chosen die and reading back the plan, pieces and phase. A turn goes from roll to choose or skip;
 * a move leads on to moving, and ending the turn passes play on, repeats it after a six or
 * finishes the game. Progress runs from -1 in the hangar through 0 at launch and 1 to 50 on the
 * shared ring to 57 at home, and each team maps its ring progress to common cells.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AeroMatch.h"

namespace {

using jz::AeroMatch;
using jz::AeroPlan;
using json = nlohmann::json;
using Phase = AeroMatch::Phase;

// Team 0's plane 0 at `from`, the others in the hangar.
AeroMatch one_plane(int from, int die) {
    AeroMatch match(1);
    // Placed before the roll, because accepting a die already decides between choose and skip.
    // With all planes in the hangar, a 3 would end in skip and leave nothing to plan.
    match.pieces[0][0] = from;
    EXPECT_EQ(match.accept_roll(die), die);
    return match;
}

json events(std::initializer_list<const char*> names) {
    json out = json::array();
    for (const char* name : names) out.push_back(name);
    return out;
}

TEST(AeroMatchPlan, RoutesEventsAndShortcutsFromEachKindOfCell) {
    struct Row {
        int from, die;
        std::vector<int> route;
        json events;
        int to;
    };
    // The route leaves out the start and lists each step plus the end of each shortcut. From 10
    // with a 4 the plane steps to 14, jumps 4 to 18 and flies to 30, where it stops. From 55 with
    // a 4 it touches 57 and bounces back to 55. Progress 50 has the team's colour too, yet gives
    // no jump.
    const std::vector<Row> rows{
        {-1, 5, {0}, events({"launch"}), 0},
        {-1, 6, {0}, events({"launch"}), 0},
        {0, 2, {1, 2, 6}, events({"jump"}), 6},
        {0, 6, {1, 2, 3, 4, 5, 6, 10}, events({"jump"}), 10},
        {10, 4, {11, 12, 13, 14, 18, 30}, events({"jump", "flight"}), 30},
        {12, 6, {13, 14, 15, 16, 17, 18, 30}, events({"flight"}), 30},
        {44, 2, {45, 46, 50}, events({"jump"}), 50},
        {48, 2, {49, 50}, events({}), 50},
        {14, 4, {15, 16, 17, 18, 30}, events({"flight"}), 30},  // 18 never jumps first
        {26, 4, {27, 28, 29, 30, 34}, events({"jump"}), 34},    // only a flight forbids the jump from 30
        {55, 4, {56, 57, 56, 55}, events({}), 55},
        {53, 4, {54, 55, 56, 57}, events({"finish"}), 57},
        {56, 1, {57}, events({"finish"}), 57},
        {51, 6, {52, 53, 54, 55, 56, 57}, events({"finish"}), 57},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("from " + std::to_string(row.from) + " die " + std::to_string(row.die));
        AeroMatch match = one_plane(row.from, row.die);
        const json plan = match.plan(0).to_json();
        EXPECT_EQ(plan["team"], 0);
        EXPECT_EQ(plan["piece"], 0);
        EXPECT_EQ(plan["from"], row.from);
        EXPECT_EQ(plan["to"], row.to);
        EXPECT_EQ(plan["route"], json(row.route));
        EXPECT_EQ(plan["events"], row.events);
        EXPECT_EQ(plan["captures"], json::array());
    }
}

TEST(AeroMatchPlan, ShortcutsFollowEachTeamsOwnColour) {
    // Progress 2 mod 4 is the team's own colour on every team's route.
    for (int team = 0; team < 4; ++team)
        for (int progress = 1; progress <= 50; ++progress)
            EXPECT_EQ(AeroMatch::tile_team(AeroMatch::global_cell(team, progress)) == team, progress % 4 == 2)
                << "team " << team << " progress " << progress;
    AeroMatch match(1);
    // The plan is made for the team whose turn it is, so setting the turn by hand lets plane 1 of
    // team 2 be planned without playing up to it.
    match.turn = 2;
    match.pieces[2][1] = 0;
    match.accept_roll(2);
    EXPECT_EQ(match.plan(1).to_json()["route"], json({1, 2, 6}));
    EXPECT_EQ(AeroMatch::global_cell(0, 1), 44);
    // Team 0's progress 1 is cell 44, so progress 50 is 43 + 50 = 93, which wraps on the 52-cell
    // ring to 41. Progress 0 and 51 lie off the ring and give -1.
    EXPECT_EQ(AeroMatch::global_cell(0, 50), 41);
    EXPECT_EQ(AeroMatch::global_cell(3, 50), 28);
    EXPECT_EQ(AeroMatch::global_cell(0, 0), -1);
    EXPECT_EQ(AeroMatch::global_cell(0, 51), -1);
}

TEST(AeroMatchPlan, HangarPlanesLeaveOnlyOnFiveOrSix) {
    for (int die = 1; die <= 6; ++die) {
        AeroMatch match(1);
        // A plane already on the ring can move on any die, so every roll reaches choose and the
        // list shows the hangar rule alone.
        match.pieces[0][3] = 7;
        match.accept_roll(die);
        EXPECT_EQ(match.legal_pieces(), die >= 5 ? std::vector<int>({0, 1, 2, 3}) : std::vector<int>({3}));
        EXPECT_EQ(match.plan(0).empty(), die < 5);
    }
}

TEST(AeroMatchCaptures, EveryOpponentOnTheFinalCellGoesHomeInTeamThenPlaneOrder) {
    // Team 0 from 0 with a 3 lands on progress 3, ring cell 46: team 1 at 42, team 2 at 29.
    AeroMatch match = one_plane(0, 3);
    match.pieces[0][1] = 3;  // an own plane on the cell stays
    match.pieces[1][1] = 42;
    match.pieces[1][3] = 42;
    match.pieces[2][0] = 29;
    match.pieces[3][2] = 15;  // cell 45, passed over
    const AeroPlan plan = match.move(0);
    // Each pair is team, then plane. The inner braces become JSON arrays, not an object, because
    // their first elements are numbers.
    EXPECT_EQ(plan.to_json()["captures"], json({{1, 1}, {1, 3}, {2, 0}}));
    EXPECT_EQ(match.pieces[0][1], 3);
    EXPECT_EQ(match.pieces[1][1], -1);
    EXPECT_EQ(match.pieces[1][3], -1);
    EXPECT_EQ(match.pieces[2][0], -1);
    EXPECT_EQ(match.pieces[3][2], 15);
}

TEST(AeroMatchCaptures, OnlyTheFinalRingCellCaptures) {
    struct Row {
        const char* what;
        int from, die;
        int cell;  // where an opponent of team 1 waits
        bool captured;
    };
    const std::vector<Row> rows{
        {"jump start", 0, 2, 45, false},    // lands on 2 (cell 45), jumps to 6
        {"jump end", 0, 2, 49, true},
        {"flight start", 12, 6, 9, false},  // lands on 18 (cell 9), flies to 30
        {"flight end", 12, 6, 21, true},
        {"launch", -1, 6, 43, false},       // the launch spot is beside the ring, not cell 43
        {"home column", 48, 4, 43, false},  // progress 52 would be cell 43 on the ring
        {"finish", 51, 6, 48, false},       // progress 57 would be cell 48
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AeroMatch match = one_plane(row.from, row.die);
        // Turns a ring cell back into team 1's progress; adding 52 keeps the value from going
        // negative before the remainder. With team 1's offset of 4, cell 45 gives (45 - 4 + 52) %
        // 52 = 41.
        const int progress = (row.cell - AeroMatch::OFFSETS[1] + 52) % 52;
        // Also proves that the opponent really stands on the ring, since progress off the ring
        // would map to -1 and the row would test nothing.
        ASSERT_EQ(AeroMatch::global_cell(1, progress), row.cell);
        match.pieces[1][0] = progress;
        // These three stand off the ring, so they must stay put whichever cell the move ends on.
        match.pieces[1][1] = 0;  // launch spot
        match.pieces[1][2] = 53;  // home column
        match.pieces[1][3] = 57;
        const AeroPlan plan = match.move(0);
        EXPECT_EQ(plan.capture_count, row.captured ? 1 : 0);
        EXPECT_EQ(match.pieces[1][0], row.captured ? -1 : progress);
        EXPECT_EQ(match.pieces[1][1], 0);
        EXPECT_EQ(match.pieces[1][2], 53);
        EXPECT_EQ(match.pieces[1][3], 57);
    }
}

// Rolls `die`, moves the lowest legal plane if any, and ends the turn.
void play(AeroMatch& match, int die) {
    // A failed ASSERT leaves just this helper, not the test that called it, so the caller's own
    // checks still run.
    ASSERT_EQ(match.accept_roll(die), die);
    const std::vector<int> legal = match.legal_pieces();
    if (!legal.empty()) ASSERT_FALSE(match.move(legal.front()).empty());
    match.end_turn();
}

TEST(AeroMatchTurns, TwoSixesThenAThreeMovesAndPasses) {
    AeroMatch match(1);
    play(match, 6);
    EXPECT_EQ(match.turn, 0);
    EXPECT_EQ(match.sixes, 1);
    // Plane 0, launched by the first six, is the lowest legal one: it steps from 0 to 6 and jumps
    // to 10.
    play(match, 6);
    EXPECT_EQ(match.turn, 0);
    EXPECT_EQ(match.sixes, 2);
    ASSERT_EQ(match.accept_roll(3), 3);
    // The count of sixes drops to zero as soon as another die is accepted, before the move is
    // made.
    EXPECT_EQ(match.sixes, 0);
    ASSERT_EQ(match.phase, Phase::Choose);
    EXPECT_EQ(match.move(match.legal_pieces().front()).to, 13);  // the launched plane, from 10
    match.end_turn();
    EXPECT_EQ(match.turn, 1);
    EXPECT_EQ(match.phase, Phase::Roll);
}

TEST(AeroMatchTurns, ThirdSixInARowSkipsAndPasses) {
    AeroMatch match(1);
    play(match, 6);
    play(match, 6);
    ASSERT_EQ(match.accept_roll(6), 6);
    // Plane 0 could move on this six, but the third in a row removes the choice. Ending the turn
    // then passes play on instead of granting another roll.
    EXPECT_EQ(match.phase, Phase::Skip);
    EXPECT_TRUE(match.legal_pieces().empty());
    EXPECT_EQ(match.ai_piece(), -1);
    match.end_turn();
    EXPECT_EQ(match.turn, 1);
    EXPECT_EQ(match.sixes, 0);
    EXPECT_EQ(match.phase, Phase::Roll);
}

TEST(AeroMatchTurns, AllInTheHangarSkipOnOneToFourAndAllMayLeaveOnFiveOrSix) {
    for (int die = 1; die <= 6; ++die) {
        AeroMatch match(1);
        ASSERT_EQ(match.accept_roll(die), die);
        if (die >= 5) {
            EXPECT_EQ(match.phase, Phase::Choose);
            EXPECT_EQ(match.legal_pieces(), std::vector<int>({0, 1, 2, 3}));
            continue;
        }
        EXPECT_EQ(match.phase, Phase::Skip);
        match.end_turn();
        EXPECT_EQ(match.turn, 1);
    }
}

TEST(AeroMatchTurns, TwoTeamsAlternateAndRoundsCountTeamZero) {
    AeroMatch match(1);
    match.active_teams = {0, 2};
    std::vector<int> turns, rounds;
    for (int i = 0; i < 4; ++i) {
        turns.push_back(match.turn);
        rounds.push_back(match.rounds);
        // A 2 launches nothing, so each turn is a skip. The round goes up when play comes back to
        // team 0, which is why the fourth turn leaves it at 3.
        play(match, 2);
    }
    EXPECT_EQ(turns, std::vector<int>({0, 2, 0, 2}));
    EXPECT_EQ(rounds, std::vector<int>({1, 1, 2, 2}));
    EXPECT_EQ(match.rounds, 3);
}

TEST(AeroMatchEnd, TheFourthArrivalWinsAndTheNextEndOfTurnFinishes) {
    AeroMatch match(1);
    match.pieces[0] = {57, 57, 57, 51};
    match.pieces[1] = {20, -1, -1, -1};
    ASSERT_EQ(match.accept_roll(6), 6);
    // 51 + 6 is exactly 57, and planes already home are not offered as moves.
    EXPECT_EQ(match.legal_pieces(), std::vector<int>({3}));
    EXPECT_EQ(match.winner, -1);
    match.move(3);
    EXPECT_EQ(match.winner, 0);
    EXPECT_EQ(match.phase, Phase::Moving);
    match.end_turn();  // after a six, still the end
    EXPECT_EQ(match.phase, Phase::Finished);
    EXPECT_EQ(match.turn, 0);
    EXPECT_EQ(match.roll(), 0);
    EXPECT_EQ(match.accept_roll(3), 0);
    match.phase = Phase::Roll;  // even in "roll", a won game takes no die
    EXPECT_EQ(match.roll(), 0);
    EXPECT_EQ(match.accept_roll(3), 0);
    EXPECT_EQ(match.die, 6);
}

TEST(AeroMatchEnd, ResetKeepsTeamsAndTheGenerator) {
    AeroMatch reset(9), kept(9);
    reset.active_teams = {0, 2};
    reset.pieces[2][0] = 30;
    // Both matches start from seed 9 and draw once, so their generators stand at the same place
    // before one of them is reset.
    reset.roll();
    kept.roll();
    reset.reset();
    EXPECT_EQ(reset.active_teams, std::vector<int>({0, 2}));
    EXPECT_EQ(reset.die, 0);
    EXPECT_EQ(reset.phase, Phase::Roll);
    EXPECT_EQ(reset.pieces[2][0], -1);
    // The reset match draws on from where it was, not from its seed again.
    std::vector<int> after_reset, without_reset;
    for (int i = 0; i < 20; ++i) {
        // A roll leaves the roll phase, and a second one would return 0, so the phase is set back
        // by hand before each draw.
        reset.phase = kept.phase = Phase::Roll;
        after_reset.push_back(reset.roll());
        without_reset.push_back(kept.roll());
    }
    EXPECT_EQ(after_reset, without_reset);
}

TEST(AeroMatchNeutral, WrongPhaseDieOrPlaneChangesNothing) {
    AeroMatch match = one_plane(10, 3);
    // A full copy taken in the choose phase, against which the refused calls below are compared.
    const AeroMatch before = match;
    auto unchanged = [&] {
        EXPECT_EQ(match.pieces, before.pieces);
        EXPECT_EQ(match.phase, before.phase);
        EXPECT_EQ(match.die, before.die);
        EXPECT_EQ(match.turn, before.turn);
        EXPECT_EQ(match.sixes, before.sixes);
    };
    EXPECT_EQ(match.roll(), 0);  // in "choose"
    EXPECT_EQ(match.accept_roll(4), 0);
    EXPECT_TRUE(match.plan(1).empty());  // in the hangar on a 3
    EXPECT_TRUE(match.move(1).empty());
    EXPECT_TRUE(match.move(4).empty());
    EXPECT_TRUE(match.move(-1).empty());
    // A refused move gives an empty plan, which is written as an empty object rather than as
    // fields with default values.
    EXPECT_EQ(match.move(1).to_json(), json::object());
    match.end_turn();  // "choose" is not closed this way
    unchanged();

    AeroMatch rolling(1);
    EXPECT_EQ(rolling.accept_roll(0), 0);
    EXPECT_EQ(rolling.accept_roll(7), 0);
    EXPECT_EQ(rolling.phase, Phase::Roll);
    EXPECT_EQ(rolling.die, 0);
    EXPECT_EQ(rolling.ai_piece(), -1);
    rolling.end_turn();
    EXPECT_EQ(rolling.phase, Phase::Roll);
    EXPECT_EQ(rolling.turn, 0);
}

TEST(AeroMatchAI, ScoresPositionCapturesFinishLaunchAndFlight) {
    // Equal scores: the lowest plane.
    AeroMatch tie = one_plane(20, 3);
    // Planes may still be placed after the roll, as the AI scores the pieces as they stand when it
    // is asked. Both go from 20 to 23 and score 5.75.
    tie.pieces[0][2] = 20;
    EXPECT_EQ(tie.ai_piece(), 0);

    // A capture near home beats a plane far ahead (0.25 × 49 < 100 + 0.25 × 3).
    AeroMatch capture = one_plane(0, 3);
    capture.pieces[0][1] = 46;  // 49, no capture
    capture.pieces[1][0] = 42;  // on team 0's progress 3
    EXPECT_EQ(capture.ai_piece(), 0);

    // A finish (200) beats a capture (100 + position).
    AeroMatch finish = one_plane(0, 3);
    finish.pieces[1][0] = 42;
    // 54 + 3 is exactly 57, while plane 0 keeps its capture at 100.75.
    finish.pieces[0][3] = 54;
    EXPECT_EQ(finish.ai_piece(), 3);

    // A launch scores 12: more than 0 → 5 (1.25), as much as 43 → 48, less than 44 → 49.
    AeroMatch launch = one_plane(0, 5);
    EXPECT_EQ(launch.ai_piece(), 1);
    launch.pieces[0][2] = 43;
    // 48 × 0.25 is 12, level with a launch, so the lower plane 1 wins; from 44 the score is 12.25
    // and plane 2 goes first.
    EXPECT_EQ(launch.ai_piece(), 1);
    launch.pieces[0][2] = 44;
    EXPECT_EQ(launch.ai_piece(), 2);

    // The flight (25) beats a plain step of more progress: 12 → 30 is 7.5 + 25 = 32.5.
    AeroMatch flight = one_plane(12, 6);
    // Progress 56 lies in the home column, so no jump is added although plane 1 ends far ahead.
    flight.pieces[0][1] = 50;  // 50 → 56: 14
    flight.pieces[0][2] = 35;  // 35 → 41: 10.25
    EXPECT_EQ(flight.ai_piece(), 0);
    flight.pieces[0][1] = 40;  // 40 → 46 jumps to 50: 12.5
    EXPECT_EQ(flight.ai_piece(), 0);
}

}  // namespace
