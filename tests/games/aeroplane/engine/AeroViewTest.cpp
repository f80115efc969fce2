// The checks every receiver applies to an aeroplane view, and the movement time of a move.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "AeroMatch.h"
#include "AeroRoomMatch.h"
#include "AeroFixtures.h"

namespace {

using jz::AeroMatch;
using jz::AeroRoomMatch;
using jz::json;
using jz::test::as_reals;

// Gives everyone the same avatar and the online state, as the tests here vary only the kind, the
// member, the name and the team. AI seats are passed an empty member id.
json player(const char* kind, const char* member, const char* name, int team) {
    return {{"kind", kind}, {"memberId", member}, {"name", name}, {"avatar", "C01"}, {"online", true}, {"team", team}};
}

// A view of seat 1 in the middle of a capturing move, shaped as the room match sends it.
json moving_view() {
    // The positions after the move: team 0's plane went from 0 to 3, and team 1's plane, which
    // stood at 42 on the same ring cell, is back in the hangar at -1.
    json pieces = json::array({{3, -1, -1, -1}, {-1, -1, -1, -1}, {-1, 20, -1, -1}, {-1, -1, -1, -1}});
    json before = json::array({{0, -1, -1, -1}, {42, -1, -1, -1}, {-1, 20, -1, -1}, {-1, -1, -1, -1}});
    // The times fit the move: 240 + 3 * 140 ms for the steps and 650 ms for the capture make 1310,
    // of which 200 have passed and 1110 remain.
    json move = {{"id", 7},
                 {"result",
                  {{"team", 0},
                   {"piece", 0},
                   {"from", 0},
                   {"to", 3},
                   {"route", {1, 2, 3}},
                   {"events", json::array()},
                   {"captures", {{1, 0}}}}},
                 {"before", before},
                 {"totalMs", 1310},
                 {"ageMs", 200},
                 {"remainingMs", 1110}};
    // The viewer sits in seat 1 while team 0 is moving, so there is no roll right and no legal
    // plane. Seat, team and active teams have to agree with the players list, so a test that
    // shortens the list must adjust them too.
    return {{"game", "aeroplane"},
            {"aeroplaneRulesVersion", 1},
            {"matchId", "0123456789abcdef01234567"},
            {"version", 40},
            {"turnId", 12},
            {"roundId", 1},
            {"roundNumber", 3},
            {"phase", "moving"},
            {"players",
             {player("human", "m-1", "Ann", 0), player("human", "m-2", "Bo", 1), player("ai", "", "飞行伙伴 1", 2),
              player("ai", "", "飞行伙伴 2", 3)}},
            {"activeTeams", {0, 1, 2, 3}},
            {"selfSeat", 1},
            {"selfTeam", 1},
            {"currentTeam", 0},
            {"pieces", pieces},
            {"die", 3},
            {"sixes", 0},
            {"winner", -1},
            {"legalPieces", json::array()},
            {"canRoll", false},
            {"remainingMs", 1110},
            {"rollId", 15},
            {"move", move},
            {"logs", {"航程开始，按顺时针顺序行动。", "Ann 掷出 3。"}}};
}

std::string repeated(const std::string& unit, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += unit;
    return out;
}

TEST(AeroViewInteger, AcceptsWholeNumbersOfEitherTypeWithinTheRange) {
    // The bounds are inclusive, and a real without a fraction counts as an integer, because a
    // number may arrive as either type.
    EXPECT_TRUE(AeroRoomMatch::integer(3, 0, 3));
    EXPECT_TRUE(AeroRoomMatch::integer(3.0, 0, 3));
    EXPECT_TRUE(AeroRoomMatch::integer(1.0, 1, 1));
    EXPECT_TRUE(AeroRoomMatch::integer(-1, -1, 57));
    // Each value is refused without being converted: true is not taken as 1, nor "3" as 3. 1e300
    // has no fraction but lies far outside the range, and 4 and -1 miss the range 0 to 3 by one.
    const std::vector<json> refused{2.5,  std::nan(""), std::numeric_limits<double>::infinity(), "3", true, nullptr,
                                    json::array(), 1e300, 4, -1};
    for (const json& value : refused) EXPECT_FALSE(AeroRoomMatch::integer(value, 0, 3)) << value.dump();
}

TEST(AeroViewPieces, FourRowsOfFourPositionsFromHangarToFinish) {
    // Holds both ends of the range, -1 for the hangar and 57 for the finish, and one position as a
    // real.
    json pieces = json::array({{-1, 0, 57, 3}, {-1, -1, -1, -1}, {1, 2, 3, 4}, {56.0, 51, 50, 0}});
    EXPECT_TRUE(AeroRoomMatch::valid_pieces(pieces));
    json short_row = pieces;
    short_row[2] = {1, 2, 3};
    EXPECT_FALSE(AeroRoomMatch::valid_pieces(short_row));
    json too_far = pieces;
    // 58 is one past the finish, the smallest position that is too high.
    too_far[1][3] = 58;
    EXPECT_FALSE(AeroRoomMatch::valid_pieces(too_far));
    EXPECT_FALSE(AeroRoomMatch::valid_pieces(json::array({pieces[0], pieces[1], pieces[2]})));
    EXPECT_FALSE(AeroRoomMatch::valid_pieces(json::object()));
}

TEST(AeroViewCheck, TheSentShapePassesAlsoWithRealNumbers) {
    const json view = moving_view();
    EXPECT_TRUE(AeroRoomMatch::valid_view(view));
    EXPECT_TRUE(AeroRoomMatch::valid_view(as_reals(view)));
    // An empty move is valid in the roll phase, as before the first move of a game; the same empty
    // move in the moving phase is refused in the table below.
    json rolling = view;
    rolling["phase"] = "roll";
    rolling["move"] = json::object();
    EXPECT_TRUE(AeroRoomMatch::valid_view(rolling));
    EXPECT_FALSE(AeroRoomMatch::valid_view(json::array()));
}

// Starts each time from a view known to pass and spoils one thing, so a row that unexpectedly
// passes points to one check. Limits are tested one step beyond the accepted value, such as 30001
// ms, 25 lines or a route of 9.
TEST(AeroViewCheck, EachSingleFaultFails) {
    struct Row {
        const char* what;
        std::function<void(json&)> change;
    };
    const std::vector<Row> rows{
        {"another game", [](json& v) { v["game"] = "monopoly"; }},
        {"rules version 2", [](json& v) { v["aeroplaneRulesVersion"] = 2; }},
        {"empty match id", [](json& v) { v["matchId"] = ""; }},
        {"version 0", [](json& v) { v["version"] = 0; }},
        {"unknown phase", [](json& v) { v["phase"] = "waiting"; }},
        {"moving without a move", [](json& v) { v["move"] = json::object(); }},
        {"two players of one team", [](json& v) { v["players"][1]["team"] = 0; }},
        {"one player", [](json& v) { v["players"] = json::array({v["players"][0]}); }},
        {"active teams out of order", [](json& v) { v["activeTeams"] = {1, 0, 2, 3}; }},
        {"wrong self team", [](json& v) { v["selfTeam"] = 2; }},
        {"no seat", [](json& v) { v["selfSeat"] = -1; }},
        {"current team of nobody", [](json& v) {
             // Players and active teams are cut down together to stay consistent. Team 3 is then
             // still a number from 0 to 3 but has no seat, which is the only fault left.
             v["players"] = json::array({v["players"][0], v["players"][1]});
             v["activeTeams"] = {0, 1};
             v["currentTeam"] = 3;
         }},
        {"die 7", [](json& v) { v["die"] = 7; }},
        {"sixes 4", [](json& v) { v["sixes"] = 4; }},
        {"winner of nobody", [](json& v) {
             // The same cut to two players: a winner of 2 would pass a plain range check and fails
             // only because nobody plays that team.
             v["players"] = json::array({v["players"][0], v["players"][1]});
             v["activeTeams"] = {0, 1};
             v["winner"] = 2;
         }},
        {"remaining 30001", [](json& v) { v["remainingMs"] = 30001; }},
        {"text can roll", [](json& v) { v["canRoll"] = "false"; }},
        {"repeated legal piece", [](json& v) { v["legalPieces"] = {1, 1}; }},
        {"25 log lines", [](json& v) { v["logs"] = json(std::vector<std::string>(25, "x")); }},
        {"a log line of 257", [](json& v) { v["logs"][1] = std::string(257, 'a'); }},
        {"age past 1000000000", [](json& v) { v["move"]["ageMs"] = 1000000001; }},
        {"total past 15000", [](json& v) { v["move"]["totalMs"] = 15001; }},
        {"route of 9", [](json& v) { v["move"]["result"]["route"] = {1, 2, 3, 4, 5, 6, 7, 8, 9}; }},
        {"empty route", [](json& v) { v["move"]["result"]["route"] = json::array(); }},
        {"unknown event", [](json& v) { v["move"]["result"]["events"] = {"jump", "warp"}; }},
        {"capture of three", [](json& v) { v["move"]["result"]["captures"] = {{1, 0, 0}}; }},
        {"result of nobody's team", [](json& v) {
             // Here the team inside the move's result has no player, while the current team 0
             // still has one.
             v["players"] = json::array({v["players"][0], v["players"][1]});
             v["activeTeams"] = {0, 1};
             v["move"]["result"]["team"] = 2;
         }},
        {"before of 3 rows", [](json& v) { v["move"]["before"].erase(3); }},
    };
    for (const Row& row : rows) {
        // The view is built anew for each row; with a shared one the first fault would make all
        // later rows fail for the wrong reason.
        json view = moving_view();
        row.change(view);
        EXPECT_FALSE(AeroRoomMatch::valid_view(view)) << row.what;
    }
}

TEST(AeroViewCheck, NamesAndLinesCountCodePoints) {
    const std::string emoji = "\xF0\x9F\x9B\xA9";  // one small airplane, four bytes
    const std::string han = "航";                    // three bytes
    json view = moving_view();
    view["players"][0]["name"] = repeated(emoji, 48);
    view["logs"][0] = repeated(han, 256);
    EXPECT_TRUE(AeroRoomMatch::valid_view(view));
    // Each refused view is a copy of the accepted one with a single text made one character
    // longer, which places the limits at exactly 48 and 256.
    json long_name = view;
    long_name["players"][0]["name"] = repeated(emoji, 49);
    EXPECT_FALSE(AeroRoomMatch::valid_view(long_name));
    json long_line = view;
    long_line["logs"][0] = repeated(han, 257);
    EXPECT_FALSE(AeroRoomMatch::valid_view(long_line));
}

// Team 0's plane 0 from `from` on `die`, with team 1's planes where given.
jz::AeroPlan plan_of(int from, int die, std::vector<int> team_one = {}) {
    // The position is written straight into the rules and the die is handed in, so the result does
    // not hang on a random roll. accept_roll has to come before plan, which is given only the
    // plane and takes the die from the match. team_one may hold up to four positions.
    AeroMatch match(1);
    match.pieces[0][0] = from;
    for (size_t i = 0; i < team_one.size(); ++i) match.pieces[1][i] = team_one[i];
    match.accept_roll(die);
    return match.plan(0);
}

TEST(AeroViewMovement, TimeOfEachPartOfAMove) {
    EXPECT_EQ(AeroRoomMatch::movement_ms(plan_of(-1, 6)), 960);
    // One step costs 240 + 140 = 380 ms and five steps 240 + 5 * 140 = 940 ms, so the base is paid
    // once per move and not per step.
    EXPECT_EQ(AeroRoomMatch::movement_ms(plan_of(20, 1)), 380);
    EXPECT_EQ(AeroRoomMatch::movement_ms(plan_of(20, 5)), 940);
    // The four steps to 14 take 800 ms; the jump to 18 and the flight that follows account for the
    // other 1450.
    EXPECT_EQ(AeroRoomMatch::movement_ms(plan_of(10, 4)), 2250);
    // Six steps from 51 reach the finish at 57: 240 + 6 * 140 = 1080 ms, and the arrival adds 500.
    EXPECT_EQ(AeroRoomMatch::movement_ms(plan_of(51, 6)), 1580);
    // From 55 the plane goes two steps up to 57 and two back, so it pays for four steps, 240 + 4 *
    // 140 = 800 ms, and gets no arrival time because it does not stay there.
    EXPECT_EQ(AeroRoomMatch::movement_ms(plan_of(55, 4)), 800);  // bouncing back counts as steps
    // Progress 23 of team 0 is cell 14: team 1's progress 10 there.
    EXPECT_EQ(AeroRoomMatch::movement_ms(plan_of(20, 3, {10, 10})), 660 + 2 * 650);
    // A plan without a move takes no time at all, not even the base of 240 ms.
    EXPECT_EQ(AeroRoomMatch::movement_ms(jz::AeroPlan{}), 0);
}

}  // namespace
