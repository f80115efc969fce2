// Whole matches on the host: one offline human and three AI seats on a frame clock, with a
// command script from the human, every view checked as a receiver checks it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AeroFixtures.h"
#include "AeroRoomMatch.h"
#include "CommandResult.h"

namespace {

using jz::AeroRoomMatch;
using jz::json;
using Phase = AeroRoomMatch::Phase;

// The views of the human seat after every change of a game played to its end, up to the restart.
std::vector<json> play_match(uint64_t seed) {
    AeroRoomMatch match(seed);
    std::vector<json> views;
    int64_t now = 5000, last_version = 0;
    bool dirty = false;
    match.on_changed([&] {
        EXPECT_EQ(match.version(), last_version + 1);
        last_version = match.version();
        dirty = true;
    });
    match.setup(jz::test::aero_seats({"Ann"}, 4), "00aa11bb22cc33dd44ee55ff", now);
    match.set_online("m-1", false);
    int restarts = 0;
    for (int frame = 0; frame < 200000 && restarts < 1; ++frame) {
        now += 16;
        match.advance(now);
        // The offline human's device still sends now and then: a roll, a move, a restart.
        if (frame % 37 == 0) {
            const json ids = {{"matchId", match.match_id()}, {"turnId", match.turn_id()}};
            const std::string rid = "s" + std::to_string(frame);
            if (match.phase() == Phase::Finished) {
                EXPECT_EQ(match.command("m-1", "AERO_RESTART", ids, rid, now), jz::command_ok());
                ++restarts;
            } else if (frame % 3 == 0) {
                match.command("m-1", "AERO_ROLL", ids, rid, now);
            } else {
                json body = ids;
                body["piece"] = frame % 4;
                match.command("m-1", "AERO_MOVE", body, rid, now);
            }
        }
        if (!dirty) continue;
        dirty = false;
        json view = match.view_for("m-1", now);
        EXPECT_TRUE(AeroRoomMatch::valid_view(view)) << view.dump();
        EXPECT_TRUE(AeroRoomMatch::valid_view(jz::test::as_reals(view)));
        EXPECT_EQ(view["version"], match.version());
        const json& move = view["move"];
        if (!move.empty()) EXPECT_LE(move["totalMs"].get<int64_t>(), 15000);
        views.push_back(std::move(view));
    }
    EXPECT_EQ(restarts, 1);
    return views;
}

TEST(AeroRoomGames, ASeededMatchPlaysThroughWithEveryViewValidAndReplays) {
    const std::vector<json> first = play_match(11);
    ASSERT_GT(first.size(), 500u);
    EXPECT_EQ(first.front()["roundId"], 1);
    EXPECT_EQ(first.back()["roundId"], 2);
    EXPECT_EQ(play_match(11), first);
    EXPECT_NE(play_match(12), first);
}

}  // namespace
