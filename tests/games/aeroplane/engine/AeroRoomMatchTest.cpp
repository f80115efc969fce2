/*
 * Drives a room match through its commands and a hand-set clock, then checks answers, phases,
 * change reports, log lines and views. The tests share the Room helper, which stamps commands and
 * views with its own clock; time-driven steps happen only when a test passes that clock to
 * advance. Where the dice matter, the seed is picked for a wanted sequence, and rare positions are
 * written straight into the rules, which has to be done before the step that reads them. Waits are
 * measured by stepping one millisecond at a time, so the expected durations are exact.
 */
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "AeroFixtures.h"
#include "AeroRoomMatch.h"
#include "CommandResult.h"

namespace {

using jz::AeroRoomMatch;
using jz::json;
using Phase = AeroRoomMatch::Phase;

// A started match on a manual clock that counts the changes it reports.
struct Room {
    // The listener is registered before setup so that the setup's own change is counted: a new
    // room starts with changes at 1. The callback holds this room's address, so a Room has to stay
    // where it was built; a copy would leave the counter on the old object.
    explicit Room(const std::vector<std::string>& humans, int total, uint64_t seed = 1) : match(seed) {
        match.on_changed([this] { ++changes; });
        match.setup(jz::test::aero_seats(humans, total), "0123456789abcdef01234567", now);
    }

    json view(const std::string& member = "m-1") const { return match.view_for(member, now); }
    // Reads the match and turn ids at the moment of the call, so a payload kept in a variable goes
    // stale once the turn passes. Keys in extra are merged last and win over the two ids.
    json payload(json extra = json::object()) const {
        json out = {{"matchId", match.match_id()}, {"turnId", match.turn_id()}};
        out.update(extra);
        return out;
    }
    // Stamps the command with the current clock but does not advance the match; a phase that has
    // run out stays as it is until the next at().
    json send(const std::string& member, const std::string& type, const json& body, const std::string& rid) {
        return match.command(member, type, body, rid, now);
    }
    json roll(const std::string& member = "m-1") { return send(member, "AERO_ROLL", payload(), next_rid()); }
    json move(int piece, const std::string& member = "m-1") {
        return send(member, "AERO_MOVE", payload({{"piece", piece}}), next_rid());
    }
    // Makes a single advance call however far the clock jumps. Since one advance takes at most one
    // step, a large jump does not play through several phases.
    void at(int64_t ms) {
        now = ms;
        match.advance(now);
    }
    // Advances in 1 ms steps until the phase is `phase`; the time it took.
    int64_t until(Phase phase, int64_t limit = 100000) {
        // Returns 0 if the phase is already the wanted one, so waiting for the same phase twice
        // needs another phase in between. Past the limit the expectation fails, but the test goes
        // on with the time spent so far.
        const int64_t start = now;
        while (match.phase() != phase && now - start < limit) at(now + 1);
        EXPECT_EQ(match.phase(), phase);
        return now - start;
    }
    // Gives each request a fresh id (r1, r2, ...), so roll() and move() are judged on their own
    // and not answered from the request memo. Tests of the memo pass their ids to send()
    // themselves.
    std::string next_rid() { return "r" + std::to_string(++rid); }

    AeroRoomMatch match;
    int64_t now = 1000;
    int changes = 0;
    int rid = 0;
};

// Takes 0 to 4; a larger count would read past the end of the list. The humans fill the first
// seats in this order, so Ann is m-1 in seat 0 and Bo is m-2 in seat 1.
std::vector<std::string> names(int count) {
    const std::vector<std::string> all{"Ann", "Bo", "Cy", "Di"};
    return {all.begin(), all.begin() + count};
}

// Seat and team numbers differ only in a game of two, where seat 1 plays team 2. Code that indexes
// the pieces needs the team, not the seat.
TEST(AeroRoomSetup, SeatsGetTheirTeamsAndSeatZeroMayRoll) {
    for (int count = 2; count <= 4; ++count) {
        Room room(names(1), count);
        const json teams = count == 2 ? json({0, 2}) : count == 3 ? json({0, 1, 2}) : json({0, 1, 2, 3});
        EXPECT_EQ(room.view()["activeTeams"], teams);
        EXPECT_EQ(room.match.rules().active_teams, teams.get<std::vector<int>>());
        // The seats, the rules and the view each carry the teams, and all three have to agree for
        // every seat count.
        for (int seat = 0; seat < count; ++seat) EXPECT_EQ(room.match.seats()[seat]["team"], teams[seat]);
    }
    Room room(names(2), 4);
    const json view = room.view();
    EXPECT_TRUE(AeroRoomMatch::valid_view(view));
    EXPECT_EQ(view["canRoll"], true);
    EXPECT_EQ(view["phase"], "roll");
    EXPECT_EQ(view["turnId"], 1);
    EXPECT_EQ(view["roundId"], 1);
    EXPECT_EQ(view["roundNumber"], 1);
    EXPECT_EQ(view["version"], 1);
    EXPECT_EQ(view["remainingMs"], 30000);
    EXPECT_EQ(view["die"], 0);
    EXPECT_EQ(view["rollId"], 0);
    EXPECT_EQ(view["move"], json::object());
    EXPECT_EQ(view["logs"], json({"航程开始，按顺时针顺序行动。"}));
    EXPECT_EQ(view["players"][1], json({{"kind", "human"}, {"memberId", "m-2"}, {"name", "Bo"}, {"avatar", "C02"},
                                        {"online", true}, {"team", 1}}));
    // The roll right belongs to the viewer: in the same state m-1 may roll and m-2 may not.
    EXPECT_EQ(room.view("m-2")["canRoll"], false);
    EXPECT_EQ(room.view("m-2")["selfSeat"], 1);
    EXPECT_EQ(room.changes, 1);
    EXPECT_EQ(room.match.version(), 1);
    // A member without a seat gets no view.
    EXPECT_FALSE(room.match.view_for_member("m-9", room.now).has_value());
    // AI seats carry an empty member id, so an empty id must not be matched to one of them and
    // receive its view.
    EXPECT_FALSE(room.match.view_for_member("", room.now).has_value());
    // The plain view_for still builds a view for a stranger, marked with seat -1, and that mark
    // alone is enough for the receivers' check to refuse it.
    EXPECT_EQ(room.view("m-9")["selfSeat"], -1);
    EXPECT_FALSE(AeroRoomMatch::valid_view(room.view("m-9")));
}

TEST(AeroRoomSetup, TwoSeatsLeaveTeamsOneAndThreeInTheirHangars) {
    Room room({}, 2, 7);
    // The bound allows 20000 steps of 100 ms, which is 2000000 ms of game time. Views are built
    // only after a reported change, as nothing else can have moved a plane.
    for (int step = 0; step < 20000 && room.match.phase() != Phase::Finished; ++step) {
        const int changes = room.changes;
        room.at(room.now + 100);
        if (room.changes == changes) continue;
        const json pieces = room.match.view_for("", room.now)["pieces"];
        ASSERT_EQ(pieces[1], json({-1, -1, -1, -1}));
        ASSERT_EQ(pieces[3], json({-1, -1, -1, -1}));
    }
    EXPECT_EQ(room.match.phase(), Phase::Finished);
}

// Follows the clock through whole turns: a roll lasts 800 ms, a skip 1100 ms and a launch 960 ms
// for everyone, while the wait for a decision is 30000 ms for an online human and 700 ms for an AI
// seat.
TEST(AeroRoomPacing, AnIdleHumanIsPlayedForAfterThirtySecondsAndAISeatsAfterSevenHundredMs) {
    // Ann (idle) 5, then AI seat 1 rolls 3 (skip), AI seat 2 rolls 6 and 2 (two moves).
    Room room(names(1), 4, jz::test::seed_rolling({5, 3, 6, 2}));
    EXPECT_EQ(room.until(Phase::Rolling), 30000);
    EXPECT_EQ(room.until(Phase::Choose), 800);
    EXPECT_EQ(room.view()["legalPieces"], json({0, 1, 2, 3}));
    // The idle wait starts anew with each phase: Ann has 30000 ms to roll and then another 30000
    // ms to choose.
    EXPECT_EQ(room.until(Phase::Moving), 30000);
    EXPECT_EQ(room.view()["move"]["totalMs"], 960);
    EXPECT_EQ(room.until(Phase::Roll), 960);
    EXPECT_EQ(room.match.current_seat(), 1);
    EXPECT_EQ(room.match.turn_id(), 2);
    EXPECT_EQ(room.until(Phase::Rolling), 700);
    // With all four planes in the hangar a 3 allows no move, so the roll leads to Skip instead of
    // Choose, and the turn passes after the skip.
    EXPECT_EQ(room.until(Phase::Skip), 800);
    EXPECT_EQ(room.until(Phase::Roll), 1100);
    EXPECT_EQ(room.match.current_seat(), 2);
    EXPECT_EQ(room.match.turn_id(), 3);
    EXPECT_EQ(room.until(Phase::Rolling), 700);
    EXPECT_EQ(room.until(Phase::Choose), 800);
    EXPECT_EQ(room.until(Phase::Moving), 700);
    EXPECT_EQ(room.until(Phase::Roll), 960);
    // A six that moved: the same seat again, with a new turn id.
    EXPECT_EQ(room.match.current_seat(), 2);
    EXPECT_EQ(room.match.turn_id(), 4);
    EXPECT_EQ(room.until(Phase::Rolling), 700);
    EXPECT_EQ(room.until(Phase::Choose), 800);
    EXPECT_EQ(room.until(Phase::Moving), 700);
    // The rules hold the final position as soon as the move begins; the Moving phase only gives
    // the receivers time to show it.
    EXPECT_EQ(room.match.rules().pieces[2][0], 6);  // 0 → 2, jumped to 6
}

TEST(AeroRoomPacing, TheEngineMovesTheAIsChoiceForAnIdleHuman) {
    Room room(names(1), 2, jz::test::seed_rolling({6}));
    // With a 6, plane index 1 goes from 12 to 18 and flies on to 30. The two planes in the hangar
    // could launch and index 0 could advance, so the test also shows which of several legal moves
    // is preferred.
    room.match.rules().pieces[0] = {20, 12, -1, -1};  // plane 2 takes the flight from 18
    room.until(Phase::Choose);
    EXPECT_EQ(room.until(Phase::Moving), 30000);
    // The result counts planes from 0 while the log counts from 1, so piece 1 reads as number 2 in
    // the line below.
    EXPECT_EQ(room.view()["move"]["result"]["piece"], 1);
    EXPECT_EQ(room.match.logs().back(), "Ann · 2 号机 穿越航线 +12。");
}

TEST(AeroRoomPacing, OneAdvanceMakesOneStepAtMost) {
    Room room({}, 2, jz::test::seed_rolling({6}));
    // Each jump of 1000000 ms is far longer than the longest wait of 30000 ms, yet a phase is
    // never passed over: every call yields the next phase and exactly one new version. The second
    // Roll belongs to the same seat because of the six.
    int64_t late = room.now + 1000000;
    const std::vector<Phase> steps{Phase::Rolling, Phase::Choose, Phase::Moving, Phase::Roll, Phase::Rolling};
    for (Phase expected : steps) {
        const int64_t version = room.match.version();
        room.at(late);
        EXPECT_EQ(room.match.phase(), expected);
        EXPECT_EQ(room.match.version(), version + 1);
        late += 1000000;
    }
}

TEST(AeroRoomPacing, ThreeSixesRollSkipAndPassTheTurn) {
    Room room({}, 2, jz::test::seed_rolling({6, 6, 6}));
    // The first two sixes are moved as usual and each earns another roll under a new turn id,
    // which takes the id from 1 to 3.
    for (int six = 0; six < 2; ++six) {
        room.until(Phase::Moving);
        room.until(Phase::Roll);
        EXPECT_EQ(room.match.current_seat(), 0);
    }
    EXPECT_EQ(room.match.turn_id(), 3);
    EXPECT_EQ(room.until(Phase::Rolling), 700);
    // The third six goes to Skip although a six would allow a launch; the planes stay put, the
    // turn passes and the count of sixes returns to 0.
    EXPECT_EQ(room.until(Phase::Skip), 800);
    EXPECT_EQ(room.view()["remainingMs"], 1100);
    EXPECT_EQ(room.until(Phase::Roll), 1100);
    EXPECT_EQ(room.match.current_seat(), 1);
    EXPECT_EQ(room.match.turn_id(), 4);
    EXPECT_EQ(room.view()["sixes"], 0);
}

TEST(AeroRoomPacing, NothingHappensOnceFinished) {
    Room room(names(1), 2, jz::test::seed_rolling({1}));
    // Three planes are home at 57 and the last stands at 56, so a roll of 1 brings it to 57 and
    // ends the game.
    room.match.rules().pieces[0] = {57, 57, 57, 56};
    ASSERT_EQ(room.roll(), jz::command_ok());
    room.until(Phase::Choose);
    ASSERT_EQ(room.move(3), jz::command_ok());
    room.until(Phase::Finished);
    const int64_t version = room.match.version();
    const json view = room.view();
    room.at(room.now + 10000000);
    EXPECT_EQ(room.match.version(), version);
    EXPECT_EQ(room.match.phase(), Phase::Finished);
    // Only the logs are compared, because a view's time fields are worked out from the clock at
    // each call and can differ without any change in the match.
    EXPECT_EQ(room.view()["logs"], view["logs"]);
}

// The order of the checks decides which error a request with several faults gets: seat, then
// action name, request id and payload shape, then match and turn, then the right to act and the
// phase. The first row is wrong in both member and payload and has to answer forbidden.
TEST(AeroRoomCommands, EachCheckInItsOrder) {
    Room room(names(2), 4, jz::test::seed_rolling({5}));
    const std::string id = room.match.match_id();
    struct Row {
        const char* what;
        std::string member, type;
        json payload;
        std::string rid;
        const char* error;
    };
    const json ok = room.payload();
    // Copies the valid payload and sets one key, so a row built with it differs from an acceptable
    // request in that key alone.
    auto with = [&](const char* key, json value) {
        json out = ok;
        out[key] = std::move(value);
        return out;
    };
    // The odd numbers are values that a careless conversion would let through: -0.5 cut to an
    // integer is 0, a real plane, and 4294967296 cut to 32 bits is 0. They must be refused as
    // malformed before any comparison with the current turn, which would answer stale_action
    // instead.
    const std::vector<Row> rows{
        {"no seat, bad payload", "m-9", "AERO_ROLL", "x", "r", "forbidden"},
        {"no member", "", "AERO_ROLL", ok, "r", "forbidden"},
        {"unknown action", "m-1", "AERO_JUMP", ok, "r", "invalid_choice"},
        {"bare action name", "m-1", "roll", ok, "r", "invalid_choice"},
        {"empty request id", "m-1", "AERO_ROLL", ok, "", "invalid_choice"},
        {"request id of 97", "m-1", "AERO_ROLL", ok, std::string(97, 'r'), "invalid_choice"},
        {"payload not a record", "m-1", "AERO_ROLL", json::array({id, 1}), "r", "invalid_choice"},
        {"extra key", "m-1", "AERO_ROLL", with("seat", 0), "r", "invalid_choice"},
        {"piece on a roll", "m-1", "AERO_ROLL", with("piece", 0), "r", "invalid_choice"},
        {"no match id", "m-1", "AERO_ROLL", json({{"turnId", 1}}), "r", "invalid_choice"},
        {"match id not text", "m-1", "AERO_ROLL", with("matchId", 5), "r", "invalid_choice"},
        {"no turn id", "m-1", "AERO_ROLL", json({{"matchId", id}}), "r", "invalid_choice"},
        {"turn id 0", "m-1", "AERO_ROLL", with("turnId", 0), "r", "invalid_choice"},
        {"turn id 1.5", "m-1", "AERO_ROLL", with("turnId", 1.5), "r", "invalid_choice"},
        {"turn id text", "m-1", "AERO_ROLL", with("turnId", "3"), "r", "invalid_choice"},
        {"turn id 1e300", "m-1", "AERO_ROLL", with("turnId", 1e300), "r", "invalid_choice"},
        {"turn id -0.5", "m-1", "AERO_ROLL", with("turnId", -0.5), "r", "invalid_choice"},
        {"turn id 2^32", "m-1", "AERO_ROLL", with("turnId", 4294967296LL), "r", "invalid_choice"},
        {"piece 4", "m-1", "AERO_MOVE", with("piece", 4), "r", "invalid_choice"},
        {"piece 1.5", "m-1", "AERO_MOVE", with("piece", 1.5), "r", "invalid_choice"},
        {"piece -0.5", "m-1", "AERO_MOVE", with("piece", -0.5), "r", "invalid_choice"},
        {"piece 1e300", "m-1", "AERO_MOVE", with("piece", 1e300), "r", "invalid_choice"},
        {"no piece", "m-1", "AERO_MOVE", ok, "r", "invalid_choice"},
        {"wrong match and turn", "m-1", "AERO_ROLL", json({{"matchId", "old"}, {"turnId", 9}}), "r", "stale_action"},
        {"other turn", "m-1", "AERO_ROLL", with("turnId", 2), "r", "stale_action"},
        {"restart by another", "m-2", "AERO_RESTART", ok, "r", "forbidden"},
        {"restart during play", "m-1", "AERO_RESTART", ok, "r", "action_not_available"},
        {"roll off turn", "m-2", "AERO_ROLL", ok, "r", "not_your_turn"},
        {"move in roll", "m-1", "AERO_MOVE", with("piece", 0), "r", "action_not_available"},
    };
    // One view taken up front serves all rows: a refused command may not change the version, the
    // phase or any other field, report a change, or enter the request memo.
    const json view = room.view();
    for (const Row& row : rows) {
        const json answer = room.send(row.member, row.type, row.payload, row.rid);
        EXPECT_EQ(answer, jz::command_error(row.error)) << row.what;
        EXPECT_EQ(room.view(), view) << row.what;
        EXPECT_EQ(room.match.request_memo().size(), 0u) << row.what;
    }
    EXPECT_EQ(room.changes, 1);  // the setup's
    // The longest accepted request id has 96 characters; the row above with 97 is refused.
    EXPECT_EQ(room.send("m-1", "AERO_ROLL", ok, std::string(96, 'r')), jz::command_ok());
    EXPECT_EQ(room.changes, 2);
    room.until(Phase::Choose);
    const json choosing = room.view();
    ASSERT_EQ(choosing["phase"], "choose");
    EXPECT_EQ(room.roll(), jz::command_error("action_not_available"));
    // The planes still in the hangar are not legal unless the die was a five or a six.
    room.match.rules().die = 3;
    // The die and positions are replaced after the roll, so the legal planes are worked out from
    // the rules at the time of the command. Plane 0 goes from 5 to 8 with the 3, while plane 1
    // cannot leave the hangar.
    room.match.rules().pieces[0] = {5, -1, -1, -1};
    EXPECT_EQ(room.move(1), jz::command_error("action_not_available"));
    EXPECT_EQ(room.move(0, "m-2"), jz::command_error("not_your_turn"));
    EXPECT_EQ(room.changes, 3);  // and the end of the roll
    EXPECT_EQ(room.move(0), jz::command_ok());
    EXPECT_EQ(room.match.rules().pieces[0][0], 8);
}

// An answer is remembered for the member, the request id and the content together. A device that
// repeats a request after a lost answer gets the same success and the die is not rolled twice.
TEST(AeroRoomCommands, ARepeatedSuccessIsAnsweredFromTheMemo) {
    Room room(names(1), 2, jz::test::seed_rolling({3}));
    const json body = room.payload();
    ASSERT_EQ(room.send("m-1", "AERO_ROLL", body, "r-roll"), jz::command_ok());
    room.until(Phase::Skip);
    room.until(Phase::Roll);  // the turn has passed to the AI seat
    const int64_t version = room.match.version();
    const int changes = room.changes;
    const json view = room.view();
    // The body still names turn 1, which is over, so without the memo this repeat would be refused
    // as stale.
    EXPECT_EQ(room.send("m-1", "AERO_ROLL", body, "r-roll"), jz::command_ok());
    EXPECT_EQ(room.match.version(), version);
    EXPECT_EQ(room.changes, changes);
    EXPECT_EQ(room.view(), view);  // "rollId" too
    json current = body;
    current["turnId"] = room.match.turn_id();
    // The turn id is right here, but the request id already belongs to a success with another
    // body. That conflict answers stale_action; a fresh id with this body gets not_your_turn, as
    // shown further down.
    EXPECT_EQ(room.send("m-1", "AERO_ROLL", current, "r-roll"), jz::command_error("stale_action"));
    EXPECT_EQ(room.send("m-1", "AERO_RESTART", body, "r-roll"), jz::command_error("stale_action"));
    // Another member's request of the same id is its own.
    EXPECT_EQ(room.send("m-9", "AERO_ROLL", body, "r-roll"), jz::command_error("forbidden"));

    // Only successes are remembered: a refused request is checked afresh.
    EXPECT_EQ(room.send("m-1", "AERO_ROLL", current, "r-again"), jz::command_error("not_your_turn"));
    while (room.match.current_seat() != 0 || room.match.phase() != Phase::Roll) room.at(room.now + 1);
    // The AI seat has played in between, so the turn id is read again; the request id is kept on
    // purpose, to show that its earlier refusal left no entry behind.
    current["turnId"] = room.match.turn_id();
    EXPECT_EQ(room.send("m-1", "AERO_ROLL", current, "r-again"), jz::command_ok());
    EXPECT_EQ(room.match.phase(), Phase::Rolling);
}

TEST(AeroRoomCommands, TheMemoForgetsTheOldestBeyondFiveHundredAndTwelve) {
    Room room(names(2), 2, 5);
    const json first = room.payload();
    int successes = 0;
    // Both humans answer at once, so no idle wait runs out and each accepted command comes from
    // this loop. Successes are numbered q1, q2 and so on; q1 is Ann's first roll, with the payload
    // saved above.
    while (successes < 513) {
        const std::string member = room.match.current_seat() == 0 ? "m-1" : "m-2";
        const std::string rid = "q" + std::to_string(successes + 1);
        json answer;
        switch (room.match.phase()) {
            case Phase::Roll: answer = room.send(member, "AERO_ROLL", room.payload(), rid); break;
            case Phase::Choose: {
                const int piece = room.match.rules().legal_pieces()[0];
                answer = room.send(member, "AERO_MOVE", room.payload({{"piece", piece}}), rid);
                break;
            }
            // A restart is accepted from m-1 but not from m-2, so the sender is fixed here
            // whoever's turn it was.
            case Phase::Finished: answer = room.send("m-1", "AERO_RESTART", room.payload(), rid); break;
            // In Rolling, Moving and Skip there is nothing to send, only time to pass. The
            // continue goes to the while loop, so the check of the answer and the count are both
            // left out.
            default: room.at(room.now + 10); continue;
        }
        ASSERT_EQ(answer, jz::command_ok());
        ++successes;
        if (successes == 512) {
            // With 512 entries q1 is still answered from the memo. The repeat adds no entry and
            // does not make q1 any younger, so success 513 pushes out q1 and not q2.
            EXPECT_EQ(room.send("m-1", "AERO_ROLL", first, "q1"), jz::command_ok());
            EXPECT_EQ(room.match.request_memo().size(), 512u);
        }
    }
    EXPECT_EQ(room.match.request_memo().size(), 512u);
    EXPECT_EQ(room.send("m-1", "AERO_ROLL", first, "q1"), jz::command_error("stale_action"));
}

// Ann (seat 0, team 0) rolls `die` and moves `piece` with team 0 and team 2 placed as given.
std::string ann_moves(int die, int piece, std::array<int, 4> team0, std::array<int, 4> team2 = {-1, -1, -1, -1},
                      const std::string& name = "Ann") {
    // Two seats mean teams 0 and 2, which is why the opponent's planes go into row 2. Both rows
    // are set before the roll, as the legal planes depend on them.
    Room room({name}, 2, jz::test::seed_rolling({die}));
    room.match.rules().pieces[0] = team0;
    room.match.rules().pieces[2] = team2;
    EXPECT_EQ(room.roll(), jz::command_ok());
    EXPECT_EQ(room.match.logs().back(), name + " 掷出 " + std::to_string(die) + "。");
    room.until(Phase::Choose);
    EXPECT_EQ(room.move(piece), jz::command_ok());
    // The line of the move is written when the command is accepted, so it can be read without
    // waiting for the movement to end.
    return room.match.logs().back();
}

TEST(AeroRoomLog, EachKindOfMoveReadsAsItHappened) {
    // Each expectation plays in a room of its own. A 5 brings a plane from the hangar (-1) to the
    // start at 0, which is logged as a launch and not as steps.
    EXPECT_EQ(ann_moves(5, 0, {-1, -1, -1, -1}), "Ann · 1 号机 离开机库，准备起飞。");
    EXPECT_EQ(ann_moves(3, 1, {-1, 20, -1, -1}), "Ann · 2 号机 前进 3 格。");
    // From 10 the 4 leads to 14, the jump adds 4 to reach 18, and the flight adds 12 to reach 30.
    // The line names the flight only.
    EXPECT_EQ(ann_moves(4, 0, {10, -1, -1, -1}), "Ann · 1 号机 穿越航线 +12。");  // the jump into the flight
    // Team 0's progress 6 is ring cell 49, team 2's progress 32; its 23 is cell 14, team 2's 49.
    EXPECT_EQ(ann_moves(2, 0, {0, -1, -1, -1}, {32, -1, -1, -1}), "Ann · 1 号机 同色跳跃 +4，撞机成功。");
    EXPECT_EQ(ann_moves(3, 0, {20, -1, -1, -1}, {49, -1, -1, -1}), "Ann · 1 号机 前进 3 格，撞机成功。");
    // Two planes are still in the hangar, so the arrival at 57 does not end the game and stays the
    // last line.
    EXPECT_EQ(ann_moves(1, 3, {57, -1, -1, 56}), "Ann · 4 号机 顺利抵达终点。");
    // Placeholders in a name are not filled again.
    EXPECT_EQ(ann_moves(3, 1, {-1, 20, -1, -1}, {-1, -1, -1, -1}, "%d%s"), "%d%s · 2 号机 前进 3 格。");
}

TEST(AeroRoomLog, TheWinRestartAndTheLast24Lines) {
    Room room(names(1), 2, jz::test::seed_rolling({2, 1}));
    room.match.rules().pieces[0] = {57, 57, 57, 55};
    ASSERT_EQ(room.roll(), jz::command_ok());
    room.until(Phase::Choose);
    ASSERT_EQ(room.move(3), jz::command_ok());
    EXPECT_EQ(room.match.logs().back(), "Ann · 4 号机 顺利抵达终点。");
    // The base of 240 ms, two steps of 140 ms and 500 ms for the arrival make 1020 ms. The arrival
    // is logged at the start of that time, the win only at its end.
    EXPECT_EQ(room.until(Phase::Finished), 240 + 2 * 140 + 500);
    EXPECT_EQ(room.match.logs().back(), "Ann 的四架飞机全部抵达，获得胜利！");
    const std::deque<std::string> before = room.match.logs();
    const int64_t turn = room.match.turn_id();
    ASSERT_EQ(room.send("m-1", "AERO_RESTART", room.payload(), "restart"), jz::command_ok());
    std::deque<std::string> expected = before;
    // A restart keeps the lines of the finished game and adds one.
    expected.push_back("新航程开启，祝你一路顺风。");
    EXPECT_EQ(room.match.logs(), expected);
    const json view = room.view();
    EXPECT_EQ(view["roundId"], 2);
    EXPECT_EQ(room.match.round_id(), 2);
    // The turn id keeps counting across the restart instead of going back to 1, so a late command
    // from the finished game cannot match a turn of the new one.
    EXPECT_EQ(view["turnId"], turn + 1);
    EXPECT_EQ(view["phase"], "roll");
    EXPECT_EQ(view["move"], json::object());
    EXPECT_EQ(view["pieces"][0], json({-1, -1, -1, -1}));
    EXPECT_EQ(view["canRoll"], true);
    EXPECT_EQ(view["remainingMs"], 30000);
    EXPECT_TRUE(AeroRoomMatch::valid_view(view));

    // Lines keep coming; only the last 24 stay.
    std::vector<std::string> all(before.begin(), before.end());
    all.push_back(expected.back());
    // Keeps a full copy of the lines next to the match's shortened log, playing on in steps of 50
    // ms. Ann sends nothing, so her turns run on the idle wait.
    while (all.size() < 30) {
        room.at(room.now + 50);
        if (room.match.logs().back() != all.back() || room.match.logs().size() > all.size())
            all.push_back(room.match.logs().back());
    }
    EXPECT_EQ(room.match.logs().size(), 24u);
    // With 30 lines collected, the oldest one kept is at index 30 - 24 = 6.
    EXPECT_EQ(room.match.logs().front(), all[all.size() - 24]);
}

TEST(AeroRoomView, TheMoveAgesAndStaysAfterItsEnd) {
    Room room(names(1), 2, jz::test::seed_rolling({5}));
    ASSERT_EQ(room.roll(), jz::command_ok());
    room.until(Phase::Choose);
    EXPECT_EQ(room.view()["legalPieces"], json({0, 1, 2, 3}));
    // Which planes may move is told only to the member whose turn it is; another viewer gets an
    // empty list in the same phase.
    EXPECT_EQ(room.match.view_for("", room.now)["legalPieces"], json::array());
    const int64_t started = room.now;
    ASSERT_EQ(room.move(2), jz::command_ok());
    EXPECT_EQ(room.view()["legalPieces"], json::array());
    json move = room.view()["move"];
    EXPECT_EQ(move["id"], 1);
    EXPECT_EQ(move["totalMs"], 960);
    EXPECT_EQ(move["ageMs"], 0);
    EXPECT_EQ(move["remainingMs"], 960);
    // The view carries an age and a remaining time instead of the match's own start time, so a
    // receiver can follow the move without sharing its clock.
    EXPECT_FALSE(move.contains("startedMs"));
    EXPECT_EQ(move["result"], json({{"team", 0}, {"piece", 2}, {"from", -1}, {"to", 0}, {"route", {0}},
                                    {"events", {"launch"}}, {"captures", json::array()}}));
    EXPECT_EQ(move["before"][0], json({-1, -1, -1, -1}));
    // 300 ms into the move, 960 - 300 = 660 ms are left, both in the move and as the time left in
    // the phase.
    room.at(started + 300);
    move = room.view()["move"];
    EXPECT_EQ(move["ageMs"], 300);
    EXPECT_EQ(move["remainingMs"], 660);
    EXPECT_EQ(room.view()["remainingMs"], 660);
    room.until(Phase::Roll);
    // From here only the clock is set, without an advance, so the phase stays Roll and the view is
    // simply computed for another time. The remaining time stops at 0 instead of turning negative.
    room.now = started + 5000;
    move = room.view()["move"];
    EXPECT_EQ(move["id"], 1);
    EXPECT_EQ(move["ageMs"], 5000);
    EXPECT_EQ(move["remainingMs"], 0);
    // A game left open for weeks still sends a view every receiver accepts.
    room.now = started + 3000000000LL;
    // The age is capped at 1000000000, the highest value the receivers' check accepts; the real
    // 3000000000 would also overflow a signed 32-bit integer.
    EXPECT_EQ(room.view()["move"]["ageMs"], 1000000000);
    EXPECT_EQ(room.view()["remainingMs"], 0);
    EXPECT_TRUE(AeroRoomMatch::valid_view(room.view()));
    // An earlier clock than the move's start counts as no age.
    room.now = started - 10;
    EXPECT_EQ(room.view()["move"]["ageMs"], 0);
    // The Roll phase began at started + 960, so at started - 10 a plain subtraction would give
    // 30970 ms. The view caps this at the full 30000, and a receiver refuses anything higher.
    EXPECT_EQ(room.view()["remainingMs"], 30000);
}

TEST(AeroRoomSeats, GoingOfflineHandsThePlayToTheEngine) {
    Room room(names(2), 2, jz::test::seed_rolling({3}));
    const int changes = room.changes;
    // Setting the state a seat already has, or naming a member without a seat, reports no change,
    // so no new view has to be sent.
    room.match.set_online("m-1", true);  // already online: nothing
    room.match.set_online("m-9", false);
    EXPECT_EQ(room.changes, changes);
    room.at(room.now + 400);
    room.match.set_online("m-1", false);
    EXPECT_EQ(room.changes, changes + 1);
    EXPECT_EQ(room.view("m-2")["players"][0]["online"], false);
    room.match.set_online("m-1", false);
    // The wait for an offline human counts from the start of the phase and not from the moment of
    // going offline: 400 ms have passed, so 300 of the 700 remain.
    EXPECT_EQ(room.changes, changes + 1);
    // 700 ms after the phase began.
    EXPECT_EQ(room.until(Phase::Rolling), 300);

    // Later than 700 ms: at once.
    Room late(names(2), 2, jz::test::seed_rolling({3}));
    late.at(late.now + 5000);
    late.match.set_online("m-1", false);
    // Going offline does not roll by itself even when the 700 ms are long over; the step is left
    // to the next advance, here 1 ms later.
    EXPECT_EQ(late.match.phase(), Phase::Roll);
    EXPECT_EQ(late.until(Phase::Rolling), 1);
}

TEST(AeroRoomSeats, AMemberHandedToTheAIKeepsNameAndTeamButLosesTheSeat) {
    Room room(names(2), 3);
    // Bo goes offline first, so the online flag of true below shows that the handover sets it
    // again for the AI seat.
    room.match.set_online("m-2", false);
    room.match.hand_over_to_ai("m-2");
    const json seat = room.match.seats()[1];
    EXPECT_EQ(seat, json({{"kind", "ai"}, {"memberId", ""}, {"name", "Bo"}, {"avatar", "C02"}, {"online", true},
                          {"team", 1}}));
    EXPECT_EQ(room.view()["players"][1], seat);
    // The emptied member id is what takes the seat away: the lookup, the member's view and the
    // commands all stop working for m-2 at once.
    EXPECT_EQ(room.match.seat_of("m-2"), -1);
    EXPECT_FALSE(room.match.view_for_member("m-2", room.now).has_value());
    EXPECT_EQ(room.roll("m-2"), jz::command_error("forbidden"));
    const int changes = room.changes;
    // A second handover finds no seat for m-2 any more and is ignored, just as for a member who
    // never had one.
    room.match.hand_over_to_ai("m-2");
    room.match.hand_over_to_ai("m-9");
    EXPECT_EQ(room.changes, changes);

    // The playing seat handed over: 700 ms after its phase began, or at once when that has passed.
    room.at(room.now + 1000);
    room.match.hand_over_to_ai("m-1");
    // The handover itself takes no step although 1000 ms have passed, more than the 700 ms of an
    // AI seat. The next advance does the roll.
    EXPECT_EQ(room.match.phase(), Phase::Roll);
    EXPECT_EQ(room.until(Phase::Rolling), 1);
}

}  // namespace
