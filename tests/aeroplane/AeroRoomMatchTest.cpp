/*
 * Tests a room's aeroplane match from setup through pacing to commands and the memo of answered
 * requests. The Room fixture owns the clock: nothing moves until a test calls at or until, and
 * commands and views use that same time. Seeds from seed_rolling fix the dice, so phases, turn ids
 * and squares can be stated exactly. Some tests also write to the rules directly to reach a
 * position without playing up to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AeroFixtures.h"
#include "aeroplane/AeroRoomMatch.h"
#include "common/CommandResult.h"

namespace {

using jz::AeroRoomMatch;
using jz::json;
using Phase = AeroRoomMatch::Phase;

// A started match on a manual clock that counts the changes it reports.
struct Room {
    explicit Room(const std::vector<std::string>& humans, int total, uint64_t seed = 1) : match(seed) {
        // Registered before setup, so setup itself counts as change 1. The callback holds this
        // Room's address, so a Room must not be copied or moved.
        match.on_changed([this] { ++changes; });
        match.setup(jz::test::aero_seats(humans, total), "0123456789abcdef01234567", now);
    }

    json view(const std::string& member = "m-1") const { return match.view_for(member, now); }
    // Names the current match and turn, so a refusal of such a payload has another cause than
    // stale ids. Keys in extra are added or replace these two.
    json payload(json extra = json::object()) const {
        json out = {{"matchId", match.match_id()}, {"turnId", match.turn_id()}};
        out.update(extra);
        return out;
    }
    json send(const std::string& member, const std::string& type, const json& body, const std::string& rid) {
        return match.command(member, type, body, rid, now);
    }
    // A fresh request id each time keeps the memo from answering in place of the rules.
    json roll(const std::string& member = "m-1") { return send(member, "AERO_ROLL", payload(), next_rid()); }
    json move(int piece, const std::string& member = "m-1") {
        return send(member, "AERO_MOVE", payload({{"piece", piece}}), next_rid());
    }
    // Calls advance once however far the clock jumps, so a long jump still makes a single step.
    void at(int64_t ms) {
        now = ms;
        match.advance(now);
    }
    // Advances in 1 ms steps until the phase is `phase`; the time it took.
    int64_t until(Phase phase, int64_t limit = 100000) {
        // Steps of 1 ms make the result the exact length of the wait. If the phase already holds,
        // the result is 0 and nothing advances; the limit keeps a stuck match from looping forever
        // and the check below then fails.
        const int64_t start = now;
        while (match.phase() != phase && now - start < limit) at(now + 1);
        EXPECT_EQ(match.phase(), phase);
        return now - start;
    }
    std::string next_rid() { return "r" + std::to_string(++rid); }

    AeroRoomMatch match;
    int64_t now = 1000;
    int changes = 0;
    int rid = 0;
};

// The count must stay within 0 to 4, because the range is cut from a list of four.
std::vector<std::string> names(int count) {
    const std::vector<std::string> all{"Ann", "Bo", "Cy", "Di"};
    return {all.begin(), all.begin() + count};
}

TEST(AeroRoomSetup, SeatsGetTheirTeamsAndSeatZeroMayRoll) {
    for (int count = 2; count <= 4; ++count) {
        Room room(names(1), count);
        // Two seats take teams 0 and 2, so seat 1 flies team 2; with three or four seats, the team
        // equals the seat number.
        const json teams = count == 2 ? json({0, 2}) : count == 3 ? json({0, 1, 2}) : json({0, 1, 2, 3});
        EXPECT_EQ(room.view()["activeTeams"], teams);
        EXPECT_EQ(room.match.rules().active_teams, teams.get<std::vector<int>>());
        for (int seat = 0; seat < count; ++seat) EXPECT_EQ(room.match.seats()[seat]["team"], teams[seat]);
    }
    // Two humans and two AI seats, so the view of the player on turn can be compared with that of
    // another human.
    Room room(names(2), 4);
    const json view = room.view();
    EXPECT_TRUE(AeroRoomMatch::valid_view(view));
    EXPECT_EQ(view["canRoll"], true);
    EXPECT_EQ(view["phase"], "roll");
    EXPECT_EQ(view["turnId"], 1);
    EXPECT_EQ(view["roundId"], 1);
    EXPECT_EQ(view["roundNumber"], 1);
    EXPECT_EQ(view["version"], 1);
    // The view is taken at the moment of setup, so the whole 30 seconds remain.
    EXPECT_EQ(view["remainingMs"], 30000);
    EXPECT_EQ(view["die"], 0);
    EXPECT_EQ(view["rollId"], 0);
    EXPECT_EQ(view["move"], json::object());
    EXPECT_EQ(view["logs"], json({"航程开始，按顺时针顺序行动。"}));
    EXPECT_EQ(view["players"][1], json({{"kind", "human"}, {"memberId", "m-2"}, {"name", "Bo"}, {"avatar", "C02"},
                                        {"online", true}, {"team", 1}}));
    EXPECT_EQ(room.view("m-2")["canRoll"], false);
    EXPECT_EQ(room.view("m-2")["selfSeat"], 1);
    // Setup reports one change and leaves the version at 1, however many seats it fills.
    EXPECT_EQ(room.changes, 1);
    EXPECT_EQ(room.match.version(), 1);
    // A member without a seat gets no view.
    EXPECT_FALSE(room.match.view_for_member("m-9", room.now).has_value());
    EXPECT_FALSE(room.match.view_for_member("", room.now).has_value());
    // view_for still answers a stranger, with seat -1, but valid_view rejects that result;
    // view_for_member gives nothing at all.
    EXPECT_EQ(room.view("m-9")["selfSeat"], -1);
    EXPECT_FALSE(AeroRoomMatch::valid_view(room.view("m-9")));
}

TEST(AeroRoomSetup, TwoSeatsLeaveTeamsOneAndThreeInTheirHangars) {
    Room room({}, 2, 7);
    // With no humans the AI seats play alone. At 100 ms a step, 20000 steps allow 2000 seconds of
    // match time, and running out fails the last check.
    for (int step = 0; step < 20000 && room.match.phase() != Phase::Finished; ++step) {
        room.at(room.now + 100);
        const json pieces = room.match.view_for("", room.now)["pieces"];
        // Checked after each step, since a piece that left and came back would not show at the
        // end.
        ASSERT_EQ(pieces[1], json({-1, -1, -1, -1}));
        ASSERT_EQ(pieces[3], json({-1, -1, -1, -1}));
    }
    EXPECT_EQ(room.match.phase(), Phase::Finished);
}

// Adds up the waits of a turn: Ann's idle one takes 30000 to roll, 800 for the die, 30000 to
// choose and 960 to move, 61760 ms in all. An AI seat waits 700 in place of each 30000.
TEST(AeroRoomPacing, AnIdleHumanIsPlayedForAfterThirtySecondsAndAISeatsAfterSevenHundredMs) {
    // Ann (idle) 5, then AI seat 1 rolls 3 (skip), AI seat 2 rolls 6 and 2 (two moves).
    Room room(names(1), 4, jz::test::seed_rolling({5, 3, 6, 2}));
    EXPECT_EQ(room.until(Phase::Rolling), 30000);
    EXPECT_EQ(room.until(Phase::Choose), 800);
    // A five lets pieces leave the hangar, so all four are legal.
    EXPECT_EQ(room.view()["legalPieces"], json({0, 1, 2, 3}));
    EXPECT_EQ(room.until(Phase::Moving), 30000);
    // The length given in the view is the time the Moving phase then takes, as the next line
    // measures.
    EXPECT_EQ(room.view()["move"]["totalMs"], 960);
    EXPECT_EQ(room.until(Phase::Roll), 960);
    EXPECT_EQ(room.match.current_seat(), 1);
    EXPECT_EQ(room.match.turn_id(), 2);
    EXPECT_EQ(room.until(Phase::Rolling), 700);
    // With every piece in the hangar a 3 moves nothing, so the match goes to Skip without a
    // choice.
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
    // The rules already hold the landing square while the phase is still Moving.
    EXPECT_EQ(room.match.rules().pieces[2][0], 6);  // 0 → 2, jumped to 6
}

// Each jump of 1000000 ms is longer than any wait, yet the phase moves on by one and the version
// by exactly one. A match that caught up in a loop would skip phases here.
TEST(AeroRoomPacing, OneAdvanceMakesOneStepAtMost) {
    // A six gives a legal move from the hangar and keeps the turn, so the steps run through Choose
    // and Moving back to Roll.
    Room room({}, 2, jz::test::seed_rolling({6}));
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
    for (int six = 0; six < 2; ++six) {
        // Waiting for Moving first is necessary: the match starts in Roll, so until(Phase::Roll)
        // alone would return at once.
        room.until(Phase::Moving);
        room.until(Phase::Roll);
        EXPECT_EQ(room.match.current_seat(), 0);
    }
    EXPECT_EQ(room.match.turn_id(), 3);
    EXPECT_EQ(room.until(Phase::Rolling), 700);
    // The third six goes to Skip, not Choose, although a six could be moved. The turn passes to
    // seat 1 and the count of sixes starts again at 0.
    EXPECT_EQ(room.until(Phase::Skip), 800);
    EXPECT_EQ(room.view()["remainingMs"], 1100);
    EXPECT_EQ(room.until(Phase::Roll), 1100);
    EXPECT_EQ(room.match.current_seat(), 1);
    EXPECT_EQ(room.match.turn_id(), 4);
    EXPECT_EQ(room.view()["sixes"], 0);
}

TEST(AeroRoomPacing, NothingHappensOnceFinished) {
    Room room(names(1), 2, jz::test::seed_rolling({1}));
    // Three pieces are home and the last is one step short, so the rolled 1 ends the match: 56 + 1
    // = 57.
    room.match.rules().pieces[0] = {57, 57, 57, 56};
    ASSERT_EQ(room.roll(), jz::command_ok());
    room.until(Phase::Choose);
    ASSERT_EQ(room.move(3), jz::command_ok());
    room.until(Phase::Finished);
    const int64_t version = room.match.version();
    const json view = room.view();
    // Far beyond every wait, so any timer still running would show as a new version or phase.
    room.at(room.now + 10000000);
    EXPECT_EQ(room.match.version(), version);
    EXPECT_EQ(room.match.phase(), Phase::Finished);
    EXPECT_EQ(room.view()["logs"], view["logs"]);
}

// Sends one bad request after another to an untouched match, then plays on to test the checks that
// need the Choose phase.
TEST(AeroRoomCommands, EachCheckInItsOrder) {
    Room room(names(2), 4, jz::test::seed_rolling({5}));
    const std::string id = room.match.match_id();
    struct Row {
        // Printed when a row fails, to tell which one it was.
        const char* what;
        std::string member, type;
        json payload;
        std::string rid;
        const char* error;
    };
    const json ok = room.payload();
    // Copies the valid payload and changes or adds one key, so the row has only that fault.
    auto with = [&](const char* key, json value) {
        json out = ok;
        out[key] = std::move(value);
        return out;
    };
    // Rows with two faults show which check comes first: a stranger with a bad payload is
    // "forbidden", and so is a restart during play by m-2, where m-1 gets "action_not_available".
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
    // One view serves for all rows, because the clock stands still and even the remaining time
    // must stay equal.
    const json view = room.view();
    for (const Row& row : rows) {
        const json answer = room.send(row.member, row.type, row.payload, row.rid);
        EXPECT_EQ(answer, jz::command_error(row.error)) << row.what;
        EXPECT_EQ(room.view(), view) << row.what;
        // A refusal leaves no memo entry, so the next row with the same request id is judged on
        // its own.
        EXPECT_EQ(room.match.request_memo().size(), 0u) << row.what;
    }
    EXPECT_EQ(room.changes, 1);  // the setup's
    // 96 characters is the longest id accepted; the row with 97 was refused.
    EXPECT_EQ(room.send("m-1", "AERO_ROLL", ok, std::string(96, 'r')), jz::command_ok());
    EXPECT_EQ(room.changes, 2);
    room.until(Phase::Choose);
    const json choosing = room.view();
    ASSERT_EQ(choosing["phase"], "choose");
    EXPECT_EQ(room.roll(), jz::command_error("action_not_available"));
    // The planes still in the hangar are not legal unless the die was a five or a six.
    room.match.rules().die = 3;
    // With a die of 3, only the piece on square 5 can move; the move below takes it to 5 + 3 = 8.
    room.match.rules().pieces[0] = {5, -1, -1, -1};
    EXPECT_EQ(room.move(1), jz::command_error("action_not_available"));
    // Piece 0 is legal here, so the refusal comes from the member's seat alone.
    EXPECT_EQ(room.move(0, "m-2"), jz::command_error("not_your_turn"));
    // Setup, the accepted roll and the end of the roll make 3; none of the refusals counted.
    EXPECT_EQ(room.changes, 3);  // and the end of the roll
    EXPECT_EQ(room.move(0), jz::command_ok());
    EXPECT_EQ(room.match.rules().pieces[0][0], 8);
}

// A client that got no answer may send the same request again. It must get the first answer even
// after the turn has passed, without a second roll.
TEST(AeroRoomCommands, ARepeatedSuccessIsAnsweredFromTheMemo) {
    Room room(names(1), 2, jz::test::seed_rolling({3}));
    const json body = room.payload();
    ASSERT_EQ(room.send("m-1", "AERO_ROLL", body, "r-roll"), jz::command_ok());
    room.until(Phase::Skip);
    room.until(Phase::Roll);  // the turn has passed to the AI seat
    const int64_t version = room.match.version();
    const int changes = room.changes;
    const json view = room.view();
    // The body still names the old turn, so without the memo this would be stale.
    EXPECT_EQ(room.send("m-1", "AERO_ROLL", body, "r-roll"), jz::command_ok());
    EXPECT_EQ(room.match.version(), version);
    EXPECT_EQ(room.changes, changes);
    EXPECT_EQ(room.view(), view);  // "rollId" too
    json current = body;
    current["turnId"] = room.match.turn_id();
    // The turn id is current, so the refusal comes from reusing a remembered id with another
    // payload; the same payload under a new id below gives "not_your_turn".
    EXPECT_EQ(room.send("m-1", "AERO_ROLL", current, "r-roll"), jz::command_error("stale_action"));
    EXPECT_EQ(room.send("m-1", "AERO_RESTART", body, "r-roll"), jz::command_error("stale_action"));
    // Another member's request of the same id is its own.
    EXPECT_EQ(room.send("m-9", "AERO_ROLL", body, "r-roll"), jz::command_error("forbidden"));

    // Only successes are remembered: a refused request is checked afresh.
    EXPECT_EQ(room.send("m-1", "AERO_ROLL", current, "r-again"), jz::command_error("not_your_turn"));
    while (room.match.current_seat() != 0 || room.match.phase() != Phase::Roll) room.at(room.now + 1);
    current["turnId"] = room.match.turn_id();
    // Had the refusal of "r-again" been remembered, this changed payload under the same id would
    // be answered with "stale_action".
    EXPECT_EQ(room.send("m-1", "AERO_ROLL", current, "r-again"), jz::command_ok());
    EXPECT_EQ(room.match.phase(), Phase::Rolling);
}

// Plays until 513 requests have succeeded, each with its own id, to cross the limit of 512 by one.
TEST(AeroRoomCommands, TheMemoForgetsTheOldestBeyondFiveHundredAndTwelve) {
    Room room(names(2), 2, 5);
    // The match starts in Roll with m-1 on turn, so this is exactly the payload sent as "q1".
    const json first = room.payload();
    int successes = 0;
    while (successes < 513) {
        const std::string member = room.match.current_seat() == 0 ? "m-1" : "m-2";
        const std::string rid = "q" + std::to_string(successes + 1);
        json answer;
        switch (room.match.phase()) {
            case Phase::Roll: answer = room.send(member, "AERO_ROLL", room.payload(), rid); break;
            case Phase::Choose:
                answer = room.send(member, "AERO_MOVE", room.payload({{"piece", room.match.rules().legal_pieces()[0]}}), rid);
                break;
            // A match may end before 513 successes; restarting it lets the count go on.
            case Phase::Finished: answer = room.send("m-1", "AERO_RESTART", room.payload(), rid); break;
            // Rolling, Moving and Skip take no command, so time passes and the loop goes round
            // without counting.
            default: room.at(room.now + 10); continue;
        }
        ASSERT_EQ(answer, jz::command_ok());
        ++successes;
        if (successes == 512) {
            // With 512 entries "q1" is still remembered, and asking for it again adds no entry.
            EXPECT_EQ(room.send("m-1", "AERO_ROLL", first, "q1"), jz::command_ok());
            EXPECT_EQ(room.match.request_memo().size(), 512u);
        }
    }
    EXPECT_EQ(room.match.request_memo().size(), 512u);
    // Request 513 pushed out "q1", so its old turn id is checked again and refused. Having been
    // asked for at 512 did not renew its place.
    EXPECT_EQ(room.send("m-1", "AERO_ROLL", first, "q1"), jz::command_error("stale_action"));
}

}  // namespace
