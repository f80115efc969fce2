// The room host with the real aeroplane room match: the start, one view per human seat and
// frame, the members' commands and refusals, lost and removed members, and the host's end.
#include <regex>

#include <gtest/gtest.h>

#include "AeroRoomMatch.h"
#include "GameRegistry.h"
#include "HostTestFixture.h"

namespace {

using jz::AeroRoomMatch;
using jz::json;
using P = jz::JorviZetProtocol;

// Drives a real aeroplane match through a room host whose transport is a log and whose clock moves
// only by frame(). Commands enter through handle_local for the host's player and through command()
// for a remote member; views leave on the next frame and are read back from `local` or from the
// connection's log. The usual order is start_aeroplane, then frame(), then commands built from
// turn_payload().
class HostAeroplane : public jz::test::HostFixture {
protected:
    HostAeroplane() { remake(9); }
    // The old host goes first, so whatever it still sends while ending lands in the old log or is
    // wiped from `local`. The seed and the fixed wall clock make a match repeatable.
    void remake(uint64_t seed) {
        host.reset();
        log = std::make_shared<jz::test::TransportLog>();
        local.clear();
        make_host(nullptr, jz::game_modules(seed, [] { return 1700000000.0; }));
    }
    // Needs a running match: match() is null once the match has ended, so ids wanted later must be
    // saved before that. A match of another game would throw std::bad_cast.
    AeroRoomMatch& aero() { return dynamic_cast<AeroRoomMatch&>(*host->match()); }

    // An aeroplane room of the host and Bea; the match started for `player_count` seats.
    int start_aeroplane(int player_count = 3) {
        start("aeroplane", 4);
        json accepted;
        const int conn = join({}, "r1-join0001", &accepted);
        bea = member_of(accepted);
        bea_token = accepted.value("resumeToken", "");
        const json started = host->handle_local(P::ROOM_START, {{"playerCount", player_count}}, "r1-start001");
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function returning int. The caller runs on even when the start failed.
        EXPECT_EQ(started["ok"], true) << started.dump();
        return conn;
    }
    std::vector<json> local_of(const std::string& type) const {
        std::vector<json> out;
        for (const json& m : local) {
            if (m["type"] == type) out.push_back(m);
        }
        return out;
    }
    // Holds the turn as it is now. Build it anew for each command, since a payload kept past a
    // turn change is answered with "stale_action".
    json turn_payload() { return {{"matchId", aero().match_id()}, {"turnId", aero().turn_id()}}; }
    // Runs frames until `done` or 60 simulated seconds.
    bool frames_until(const std::function<bool()>& done) {
        // `done` is asked before each frame, so no frame runs if it already holds, and it is asked
        // once more after the loop. A predicate that sends commands must therefore do nothing
        // further once it is true.
        for (int i = 0; i < 4000 && !done(); ++i) frame();
        return done();
    }

    // Both come from the join's JOIN_ACCEPTED answer. The id names Bea in seats and kicks; the
    // token lets a new connection take her place again.
    std::string bea, bea_token;
};

TEST_F(HostAeroplane, ARoomStartsAMatchAndSendsEachHumanSeatItsView) {
    const int conn = start_aeroplane(3);
    const json state = last(conn, P::ROOM_STATE)["payload"];
    EXPECT_EQ(state["gameActive"], true);
    EXPECT_TRUE(std::regex_match(state["gameMatchId"].get<std::string>(), std::regex("^[0-9a-f]{24}$")));
    EXPECT_EQ(state["aeroplaneRulesVersion"], 1);
    EXPECT_EQ(state["gameSeats"].size(), 3u);
    const json started = last(conn, P::GAME_STARTED)["payload"];
    EXPECT_EQ(started["game"], "aeroplane");
    EXPECT_EQ(started["matchId"], state["gameMatchId"]);
    EXPECT_EQ(started["seats"][1], (json{{"kind", "human"}, {"memberId", bea}, {"name", "Bea"}}));
    // Three seats for two humans: the one left over is filled by an AI, which has no member id.
    EXPECT_EQ(started["seats"][2], (json{{"kind", "ai"}, {"memberId", ""}, {"name", "飞行伙伴 1"}}));
    for (const json& member : state["members"]) EXPECT_EQ(member["ready"], false);

    // Starting the match sends no view by itself; the next frame does.
    EXPECT_EQ(count(conn, P::AERO_VIEW), 0);
    frame();
    ASSERT_EQ(count(conn, P::AERO_VIEW), 1);
    const json view = last(conn, P::AERO_VIEW);
    EXPECT_EQ(view["requestId"], "aero-1");
    EXPECT_EQ(view["payload"]["selfSeat"], 1);
    EXPECT_TRUE(AeroRoomMatch::valid_view(view["payload"]));
    const auto own = local_of(P::AERO_VIEW);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]["requestId"], "aero-1");
    EXPECT_EQ(own[0]["payload"]["selfSeat"], 0);
    frame();
    EXPECT_EQ(count(conn, P::AERO_VIEW), 1);  // nothing changed

    // The host is seat 0 and rolls; the member is told of every change.
    EXPECT_EQ(command(conn, P::AERO_ROLL, turn_payload(), "r1-roll0001")["error"], "not_your_turn");
    EXPECT_EQ(host->handle_local(P::AERO_ROLL, turn_payload(), "r1-roll0002")["ok"], true);
    frame();
    EXPECT_EQ(last(conn, P::AERO_VIEW)["payload"]["phase"], "rolling");
    // The request id of a view carries the match version, so the first view above, "aero-1", is
    // version 1.
    EXPECT_EQ(last(conn, P::AERO_VIEW)["requestId"], "aero-" + std::to_string(aero().version()));
}

TEST_F(HostAeroplane, TwoHostsSeededAlikePlayAlike) {
    auto play = [this](uint64_t seed) {
        remake(seed);
        const int conn = start_aeroplane(4);
        host->handle_local(P::AERO_ROLL, turn_payload(), "r1-roll0001");
        // 3000 frames of 50 ms are 150 simulated seconds, enough for several 30 s waits of idle
        // seats.
        for (int i = 0; i < 3000; ++i) frame(50);  // idle humans are played for after 30 s
        std::vector<json> views;
        for (const json& m : sent(conn)) {
            if (m["type"] != P::AERO_VIEW) continue;
            json v = m["payload"];
            v.erase("matchId");  // a fresh secure id per match
            for (json& player : v["players"]) player.erase("memberId");
            views.push_back(v);
        }
        return views;
    };
    const auto first = play(21);
    // Without this, two empty lists would compare equal and the test would prove nothing.
    ASSERT_GE(first.size(), 8u);
    EXPECT_EQ(play(21), first);
    EXPECT_NE(play(22), first);
}

TEST_F(HostAeroplane, BadCommandsAreRefusedWithTheirCodeAndChangeNothing) {
    const int conn = start_aeroplane(2);
    // The first view must be out before counting, or it would look like the effect of a refused
    // command.
    frame();
    const int views = count(conn, P::AERO_VIEW);
    const int64_t version = aero().version();
    const std::string match = aero().match_id();
    struct Case {
        std::string type;
        json payload;
        std::string error;
    };
    // Malformed payloads come out as "invalid_choice" even when it is not the sender's turn. 1e300
    // fits no integer, and 4294967296 is 2^32, which would turn into piece 0 if cut to 32 bits.
    // The last case is well formed and fails only because seat 0 is to play.
    const std::vector<Case> cases{
        {P::AERO_ROLL, json::array(), "invalid_choice"},
        {P::AERO_ROLL, nullptr, "invalid_choice"},
        {P::AERO_ROLL, "roll", "invalid_choice"},
        {P::AERO_ROLL, {{"matchId", match}, {"turnId", 1e300}}, "invalid_choice"},
        {P::AERO_ROLL, {{"matchId", match}, {"turnId", 1}, {"extra", 1}}, "invalid_choice"},
        {P::AERO_ROLL, {{"matchId", 5}, {"turnId", 1}}, "invalid_choice"},
        {P::AERO_MOVE, {{"matchId", match}, {"turnId", 1}, {"piece", 4294967296.0}}, "invalid_choice"},
        {P::AERO_ROLL, {{"matchId", std::string(24, 'f')}, {"turnId", 1}}, "stale_action"},
        {P::AERO_ROLL, {{"matchId", match}, {"turnId", 0}}, "invalid_choice"},
        {P::AERO_RESTART, {{"matchId", match}, {"turnId", 1}}, "forbidden"},
        {P::AERO_ROLL, {{"matchId", match}, {"turnId", 1}}, "not_your_turn"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case needs its own request id, since a repeated id can be given the remembered
        // answer instead of being judged.
        const std::string id = "r1-bad" + std::to_string(1000 + n++);
        const json answer = command(conn, c.type, c.payload, id);
        EXPECT_EQ(answer, (json{{"ok", false}, {"error", c.error}})) << c.type << " " << c.payload.dump();
    }
    frame();
    EXPECT_EQ(aero().version(), version);
    EXPECT_EQ(count(conn, P::AERO_VIEW), views);
    // The room is still served.
    EXPECT_EQ(command(conn, P::CHAT_SEND, {{"text", "still here"}}, "r1-chat0001")["ok"], true);
    // Without a running match every aeroplane command answers "no_game".
    EXPECT_EQ(host->handle_local(P::AERO_END, turn_payload(), "r1-end00001")["ok"], true);
    EXPECT_EQ(command(conn, P::AERO_ROLL, {{"matchId", match}, {"turnId", 1}}, "r1-late0001")["error"], "no_game");
}

TEST_F(HostAeroplane, ALostSeatPlaysByItselfAndARemovedOneGoesToTheAI) {
    const int conn = start_aeroplane(2);
    frame();
    // Seat 0 (the host) rolls and the match goes on until the member's seat is to play.
    ASSERT_TRUE(frames_until([&] {
        if (aero().current_seat() == 0 && aero().phase() == AeroRoomMatch::Phase::Roll)
            host->handle_local(P::AERO_ROLL, turn_payload(), "r1-h" + std::to_string(aero().turn_id()));
        if (aero().current_seat() == 0 && aero().phase() == AeroRoomMatch::Phase::Choose) {
            // front() needs a non-empty list, so it is asked only in the Choose phase.
            const int piece = aero().rules().legal_pieces().front();
            json move = turn_payload();
            move["piece"] = piece;
            host->handle_local(P::AERO_MOVE, move, "r1-m" + std::to_string(aero().turn_id()));
        }
        return aero().current_seat() == 1 && aero().phase() == AeroRoomMatch::Phase::Roll;
    }));
    transport->drop(conn);
    const int64_t turn = aero().turn_id();
    // The loop stopped as the Roll phase began, so 600 ms is still short of the 700 ms mark and
    // the 200 ms after it pass it.
    frame(600);
    EXPECT_EQ(aero().phase(), AeroRoomMatch::Phase::Roll);
    frame(200);  // 700 ms into the phase the engine rolls for the offline seat
    EXPECT_EQ(aero().phase(), AeroRoomMatch::Phase::Rolling);
    EXPECT_EQ(aero().turn_id(), turn);

    // Back again: its view is sent at once, without waiting for a change.
    const int back = join({{"resumeToken", bea_token}}, "r1-back0001");
    EXPECT_GE(count(back, P::AERO_VIEW), 1);

    // Kicked: the seat is the AI's for good, under the member's name.
    EXPECT_EQ(host->handle_local(P::ROOM_KICK, {{"memberId", bea}}, "r1-kick0001")["ok"], true);
    const json seat = host->room_state()["gameSeats"][1];
    EXPECT_EQ(seat["kind"], "ai");
    EXPECT_EQ(seat["memberId"], "");
    EXPECT_EQ(seat["name"], "Bea");
}

TEST_F(HostAeroplane, OnlyTheHostEndsTheMatchAndTheAnswerIsRemembered) {
    const int conn = start_aeroplane(2);
    frame();
    const std::string match = aero().match_id();
    EXPECT_EQ(command(conn, P::AERO_END, turn_payload(), "r1-end00001")["error"], "forbidden");
    host->handle_local(P::AERO_ROLL, turn_payload(), "r1-roll0001");
    // Turn 1 has to be over so that the right match with turnId 1 counts as stale.
    ASSERT_TRUE(frames_until([&] { return aero().turn_id() > 1; }));
    EXPECT_EQ(host->handle_local(P::AERO_END, {{"matchId", match}, {"turnId", 1}}, "r1-end00002")["error"],
              "stale_action");

    // Kept for the repeat below, when there is no match left to build it from.
    const json end = turn_payload();
    const size_t before = sent(conn).size();
    EXPECT_EQ(host->handle_local(P::AERO_END, end, "r1-end00003"), (json{{"ok", true}}));
    EXPECT_EQ(host->match(), nullptr);
    std::vector<std::string> after;
    for (size_t i = before; i < sent(conn).size(); ++i) after.push_back(sent(conn)[i]["type"]);
    // Exactly these two messages in this order: the member learns that the room has no game before
    // being told which match ended.
    EXPECT_EQ(after, (std::vector<std::string>{P::ROOM_STATE, P::GAME_ENDED}));
    EXPECT_EQ(last(conn, P::ROOM_STATE)["payload"]["gameActive"], false);
    EXPECT_EQ(last(conn, P::GAME_ENDED)["payload"], (json{{"matchId", match}}));
    // The same request id again, with no match running: a new command would get "no_game", so "ok"
    // shows that the first answer was replayed.
    EXPECT_EQ(host->handle_local(P::AERO_END, end, "r1-end00003"), (json{{"ok", true}}));
}

TEST_F(HostAeroplane, ALateMemberHasNoSeatAndAFinishedGameRestarts) {
    start_aeroplane(2);
    frame();
    const int late = join({{"nickname", "Cy"}}, "r1-late0001");
    frame();
    EXPECT_EQ(count(late, P::AERO_VIEW), 0);

    // Three of seat 0's planes home and the last in its home column: after the host's roll the
    // last one is set the die's distance from home, so the move brings the fourth plane in.
    auto& rules = aero().rules();
    for (auto& team : rules.pieces) team.fill(-1);
    // 51 is six short of 57, so any die from 1 to 6 leaves the last plane a legal move and the
    // Choose phase is reached.
    rules.pieces[0] = {57, 57, 57, 51};
    host->handle_local(P::AERO_ROLL, turn_payload(), "r1-roll0001");
    ASSERT_TRUE(frames_until([&] { return aero().phase() == AeroRoomMatch::Phase::Choose; }));
    // Possible only now that the die is known: after a 4 the plane is put four short of FINISH,
    // and moving it lands exactly there.
    rules.pieces[0][3] = jz::AeroMatch::FINISH - rules.die;
    json move = turn_payload();
    move["piece"] = 3;
    EXPECT_EQ(host->handle_local(P::AERO_MOVE, move, "r1-move0001")["ok"], true);
    // The accepted move does not end the game at once; frames have to run until the phase is
    // Finished, and only then is a restart tried.
    ASSERT_TRUE(frames_until([&] { return aero().phase() == AeroRoomMatch::Phase::Finished; }));
    EXPECT_EQ(command(late, P::AERO_RESTART, turn_payload(), "r1-again000")["error"], "forbidden");
    EXPECT_EQ(host->handle_local(P::AERO_RESTART, turn_payload(), "r1-again001")["ok"], true);
    frame();
    // A restart keeps the match and counts the round up from 1 to 2. The late member still gets no
    // view, so restarting hands out no new seats.
    EXPECT_EQ(local_of(P::AERO_VIEW).back()["payload"]["roundId"], 2);
    EXPECT_EQ(count(late, P::AERO_VIEW), 0);
}

}  // namespace
