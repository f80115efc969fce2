// Numbered events and their replay, limits, grace, views, match lifecycle and the beacon.
#include <deque>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "JsonRead.h"
#include "HostRoomServer.h"
#include "HostTestFixture.h"
#include "LanDiscovery.h"
#include "FakeDiscoveryNetwork.h"

namespace {

using jz::json;
using jz::test::HostFixture;
using P = jz::JorviZetProtocol;

// The tests act as the host through handle_local and as members through join, command and deliver,
// then read what the transport recorded for a connection through sent, types, count and last. Time
// moves only when a test advances the clock or runs a frame, so limits can be checked to the
// millisecond. The helpers build the two situations the replay tests need: a log filled up to a
// known event number, and a member that is offline but may still come back with its token.
class HostEvents : public HostFixture {
protected:
    // Host-side ROOM_STATE events until the event number reaches `target`.
    void events_until(int64_t target) {
        // The event number ends the loop, not i. The request ids start again at r1-ev0 on each
        // call, so a test that calls this twice repeats ids; a request that adds no event then
        // only costs another turn of the loop.
        for (int i = 0; host->event_seq() < target; ++i) {
            // Ready alternates true, false, true, so each request differs from the one before. A
            // failed ASSERT leaves only this helper, which must return void for that reason; the
            // calling test goes on.
            ASSERT_EQ(host->handle_local(P::ROOM_READY, {{"ready", i % 2 == 0}}, "r1-ev" + std::to_string(i))["ok"],
                      true);
        }
    }
    // A member that has joined, then lost its connection; its resume token.
    std::string gone_member(json* accepted_out = nullptr) {
        json accepted;
        const int conn = join({}, "r1-gone0001", &accepted);
        // Dropping the connection is not a LEAVE: the host keeps the member as offline, and that
        // is what makes the returned token usable in a later join.
        transport->drop(conn);
        if (accepted_out) *accepted_out = accepted;
        return accepted["resumeToken"];
    }
};

// Event 301 pushes out event 1, so the log runs from 2 to 301. A member that saw event 1 misses
// exactly those 300 and gets them replayed one by one; with any more missing, the host sends one
// snapshot instead.
TEST_F(HostEvents, LogKeepsTheNewest300AndReplaysThemInOrder) {
    start();
    // The member has to join and drop before the log is filled, so that its return is the next
    // thing to happen after event 301.
    const std::string token = gone_member();
    events_until(301);
    ASSERT_EQ(host->event_log().size(), 300u);
    EXPECT_EQ(host->event_log().front()["sequence"], 2);
    EXPECT_EQ(host->event_log().back()["sequence"], 301);

    // This must be a copy taken before the join. The return itself logs event 302, which pushes
    // event 2 out of the host's log and would shift each index used below.
    const std::deque<json> logged = host->event_log();
    const int back = join({{"resumeToken", token}, {"lastSequence", 1}}, "r1-back0001");
    const auto& got = sent(back);
    ASSERT_EQ(got.size(), 1u + 300u + 1u);  // JOIN_ACCEPTED, the replay, the new ROOM_STATE
    for (int n = 2; n <= 301; ++n) {
        // got[0] is JOIN_ACCEPTED and the replay starts at 2, so event n sits at n - 1, while the
        // saved log holds it at n - 2. Event 2 is got[1] and logged[0].
        const json& event = got[size_t(n - 1)];
        ASSERT_EQ(event["requestId"], "evt-" + std::to_string(n));
        ASSERT_EQ(event["sequence"], n);
        ASSERT_EQ(event["payload"], logged[size_t(n - 2)]["payload"]);
    }
    EXPECT_EQ(got.back()["sequence"], 302);
    transport->drop(back);

    // At 400 the 300 entries kept are 101 to 400, so neither of the two returns below can be
    // served from the log.
    events_until(400);
    const int old = join({{"resumeToken", token}, {"lastSequence", 0}}, "r1-back0002");
    EXPECT_EQ(types(old), (std::vector<std::string>{P::JOIN_ACCEPTED, P::ROOM_SNAPSHOT, P::ROOM_STATE}));
    // The snapshot takes no number of its own. It carries that of the newest event it covers, and
    // the ROOM_STATE for the return follows it as a live event.
    EXPECT_EQ(sent(old)[1]["requestId"], "snap-400");
    EXPECT_EQ(sent(old)[1]["sequence"], 400);
    transport->drop(old);
    // Missed events that have left the log: a snapshot too.
    const int older = join({{"resumeToken", token}, {"lastSequence", 50}}, "r1-back0003");
    EXPECT_EQ(types(older), (std::vector<std::string>{P::JOIN_ACCEPTED, P::ROOM_SNAPSHOT, P::ROOM_STATE}));
}

// Replay is limited by bytes as well as by the number of entries in the log. The gap here is short
// enough for the log but too big to send, and a second gap of ten events shows that the same room
// still gets a replay when the total is small.
TEST_F(HostEvents, AReplayTooLargeForTheOutboundBufferBecomesASnapshot) {
    start("mahjong", 20);
    // Eighteen members with long names make each ROOM_STATE large, so fewer events are needed to
    // pass the byte budget. With the host and the member that leaves, the room's 20 places are
    // full.
    for (int i = 0; i < 18; ++i) join({{"nickname", "成员名字很长的玩家" + std::to_string(i)}}, "r1-many" + std::to_string(i));
    json accepted;
    const std::string token = gone_member(&accepted);
    const int64_t lost = host->event_seq();
    const size_t state_bytes = jz::dump(host->room_state()).size();
    // The division gives how many states of this size fit the budget, and 5 more go clearly past
    // it. If ten states filled the budget, needed would be 15.
    const int64_t needed = int64_t(jz::HostRoomServer::REPLAY_BUDGET_BYTES / state_bytes) + 5;
    // The gap has to stay below the 300 events the log holds. Otherwise the snapshot could come
    // from missing entries and the test would say nothing about the byte budget.
    ASSERT_LT(needed, 290);
    transport->keep_messages = false;  // only the returning member's messages matter
    events_until(lost + needed);
    // Recording must be on again before the join, or there would be no messages from the return to
    // look at.
    transport->keep_messages = true;
    const int back = join({{"resumeToken", token}, {"lastSequence", lost}}, "r1-back0004");
    EXPECT_EQ(types(back), (std::vector<std::string>{P::JOIN_ACCEPTED, P::ROOM_SNAPSHOT, P::ROOM_STATE}));
    transport->drop(back);
    // A shorter gap is still replayed.
    const int64_t now = host->event_seq();
    transport->keep_messages = false;
    events_until(now + 10);
    transport->keep_messages = true;
    const int again = join({{"resumeToken", token}, {"lastSequence", now}}, "r1-back0005");
    // Ten replayed events and the new ROOM_STATE for the return make 11.
    EXPECT_EQ(count(again, P::ROOM_STATE), 11);
    EXPECT_EQ(count(again, P::ROOM_SNAPSHOT), 0);
}

// In a window of 1000 ms the first 30 messages are answered, 31 to 90 are dropped in silence, and
// the 91st gets the connection closed with 4003. The count is kept per connection, so one flooding
// member doesn't cost another its service.
TEST_F(HostEvents, RateLimitDropsThenClosesAFloodingConnection) {
    start();
    const int flood = join({}, "r1-join0001");
    const int calm = join({}, "r1-join0002");
    sent(flood).clear();
    frame(1000);  // a fresh window starts with the next message
    int answered = 0;
    // The loop runs on to 95 so that four messages arrive after the close was requested; exactly
    // one close must still be recorded.
    for (int i = 1; i <= 95; ++i) {
        deliver(flood, P::PING, json::object(), "r1-flood" + std::to_string(i));
        // Sampled at 30 and again at 31: the check on the next line fails if the 31st ping still
        // got a PONG.
        if (i == 30 || i == 31) answered = count(flood, P::PONG);
        if (i == 31) EXPECT_EQ(answered, 30);
        if (i == 90) EXPECT_TRUE(closes(flood).empty());
        if (i == 91) {
            ASSERT_EQ(closes(flood).size(), 1u);
            EXPECT_EQ(closes(flood)[0].code, 4003);
            EXPECT_EQ(closes(flood)[0].reason, "rate");
        }
    }
    EXPECT_EQ(count(flood, P::PONG), 30);
    // Another member is served meanwhile.
    EXPECT_EQ(command(calm, P::ROOM_READY, {{"ready", true}}, "r1-calm0001")["ok"], true);
    // Once its close is requested the flooder is served nothing, in this window or the next,
    // and its close is not requested again.
    clock.advance(1000);
    deliver(flood, P::PING, json::object(), "r1-late0001");
    EXPECT_EQ(count(flood, P::PONG), 30);
    EXPECT_EQ(closes(flood).size(), 1u);
    // 999 ms after a window began it still counts; at 1000 ms a new one starts.
    sent(calm).clear();
    // The clock moved 1000 ms since this member's last message, so the first of these pings opens
    // a new window and the 31st is the first to be dropped.
    for (int i = 1; i <= 31; ++i) deliver(calm, P::PING, json::object(), "r1-calm" + std::to_string(i));
    EXPECT_EQ(count(calm, P::PONG), 30);
    clock.advance(999);
    deliver(calm, P::PING, json::object(), "r1-calm-late1");
    EXPECT_EQ(count(calm, P::PONG), 30);
    clock.advance(1);
    deliver(calm, P::PING, json::object(), "r1-calm-late2");
    EXPECT_EQ(count(calm, P::PONG), 31);
}

// The limit is applied to what arrives, before it is known to be a valid message. Both the number
// of frames and their total size are counted, and either one alone can close the connection.
TEST_F(HostEvents, EveryFrameAndByteCountsTowardsTheLimit) {
    start();
    const int junk = join({}, "r1-join0001");
    const int big = join({}, "r1-join0002");
    // The joins were messages too. Moving on by a full window keeps them out of the counts below.
    frame(1000);
    // Frames that never parse count like messages: the 91st closes.
    for (int i = 1; i <= 95; ++i) transport->deliver_unparsed(junk, 10);
    ASSERT_EQ(closes(junk).size(), 1u);
    EXPECT_EQ(closes(junk)[0].code, 4003);
    // Bytes too: four frames of the largest size fit a window, the next one closes.
    for (int i = 0; i < 4; ++i) transport->deliver_unparsed(big, P::MAX_PACKET);
    EXPECT_TRUE(closes(big).empty());
    // Four frames of MAX_PACKET use the byte allowance up exactly, so even this small command goes
    // over it. It is not carried out, and command returns null because no answer was sent.
    EXPECT_TRUE(command(big, P::ROOM_READY, {{"ready", true}}, "r1-big00001").is_null());
    ASSERT_EQ(closes(big).size(), 1u);
    EXPECT_EQ(closes(big)[0].code, 4003);
}

TEST_F(HostEvents, ASendTheTransportRefusesClosesThatConnectionAtOnce) {
    start();
    json accepted;
    const int slow = join({}, "r1-join0001", &accepted);
    const int good = join({}, "r1-join0002");
    // From here the transport refuses sends to this connection, as it would for a peer that
    // doesn't read its data.
    transport->full.insert(slow);
    // The chat goes out to all members, so it is the other member's message that makes the host
    // try the full connection. The sender's own command must still succeed.
    EXPECT_EQ(command(good, P::CHAT_SEND, {{"text", "hello"}}, "r1-chat0001")["ok"], true);
    ASSERT_EQ(closes(slow).size(), 1u);
    EXPECT_EQ(closes(slow)[0].code, P::CLOSE_BACKLOG);
    EXPECT_EQ(closes(slow)[0].reason, "backlog");
    EXPECT_EQ(closes(slow)[0].delay_ms, 0);
    EXPECT_TRUE(closes(good).empty());
    // Further events do not ask again.
    EXPECT_EQ(command(good, P::CHAT_SEND, {{"text", "again"}}, "r1-chat0002")["ok"], true);
    EXPECT_EQ(closes(slow).size(), 1u);
    // What it sent before its close is still served: a LEAVE from a peer that is already going
    // removes the member rather than leaving it offline.
    deliver(slow, P::LEAVE, json::object(), "r1-leave001");
    // A lost connection would leave the member in the room as offline. A null result shows that
    // the LEAVE was handled although the close had already been requested.
    EXPECT_EQ(host->room().member(member_of(accepted)), nullptr);
}

// Two limits follow one another: a connection is closed after more than 15000 ms of silence, and a
// member without a connection is removed after more than 60000 ms. Both are strict, so the test
// checks the exact limit first and then one millisecond more. The match is started beforehand so
// that the removed member has a seat for the AI to take.
TEST_F(HostEvents, SilentConnectionsCloseAndAbsentMembersLeaveForAi) {
    start();
    json accepted;
    const int quiet = join({}, "r1-join0001", &accepted);
    const int lively = join({}, "r1-join0002");
    ASSERT_EQ(host->handle_local(P::ROOM_START, json::object(), "r1-start001")["ok"], true);
    const std::string member = member_of(accepted);
    frame(7500);
    // This ping restarts the silence count for one member halfway, so after the second 7500 ms
    // only the other has reached 15000.
    deliver(lively, P::PING, json::object(), "r1-ping0001");
    frame(7500);  // exactly 15000 ms of silence: not yet
    EXPECT_TRUE(closes(quiet).empty());
    frame(1);
    ASSERT_EQ(closes(quiet).size(), 1u);
    EXPECT_EQ(closes(quiet)[0].code, 4004);
    EXPECT_EQ(closes(quiet)[0].reason, "idle");
    EXPECT_TRUE(closes(lively).empty());
    transport->drop(quiet);  // the transport carries the close out
    const json offline = last(lively, P::ROOM_STATE)["payload"];
    EXPECT_EQ(offline["members"][1]["id"], member);
    EXPECT_EQ(offline["members"][1]["online"], false);
    // The match is told as well as the room, so that it can treat the seat as absent while the
    // member is still kept.
    EXPECT_EQ(made->mahjong->online_calls.back(), (std::pair<std::string, bool>{member, false}));

    // Four frames of 15000 ms add up to exactly 60000 ms since the drop.
    for (int i = 0; i < 4; ++i) {
        frame(15000);
        deliver(lively, P::PING, json::object(), "r1-keep" + std::to_string(i));
    }
    EXPECT_NE(host->room().member(member), nullptr);  // 60000 ms exactly: still kept
    frame(1);
    EXPECT_EQ(host->room().member(member), nullptr);
    EXPECT_EQ(made->mahjong->handed_over, std::vector<std::string>{member});
    const json after = last(lively, P::ROOM_STATE)["payload"];
    EXPECT_EQ(after["members"].size(), 2u);
    // The seat stays at index 1 and keeps the name Bea; only its kind and member id change. A
    // match that refers to seats by index can therefore play on.
    EXPECT_EQ(after["gameSeats"][1], (json{{"kind", "ai"}, {"memberId", ""}, {"name", "Bea"}}));
}

// Start and end each send two events in a fixed order: first the ROOM_STATE with the new
// situation, then the event that names the change. A client thus already has the seats when
// GAME_STARTED arrives.
TEST_F(HostEvents, MahjongStartSeatsAiAndEndsWithStateThenEnded) {
    start();
    const int conn = join();
    // Ready is set so that the start has something to clear; the loop over the members below
    // expects false for each of them.
    command(conn, P::ROOM_READY, {{"ready", true}}, "r1-ready001");
    sent(conn).clear();
    ASSERT_EQ(host->handle_local(P::ROOM_START, json::object(), "r1-start001")["ok"], true);
    ASSERT_EQ(made->seats.size(), 4u);
    std::vector<std::string> names;
    // AI seats have no member id, so their name stands for them here. One list can then show the
    // order: the host, the member, then the AI seats.
    for (const auto& seat : made->seats) names.push_back(seat.kind == "ai" ? seat.name : seat.member_id);
    EXPECT_EQ(names, (std::vector<std::string>{host->host_id(), host->room().members()[1]["id"], "AI 1", "AI 2"}));
    ASSERT_EQ(types(conn), (std::vector<std::string>{P::ROOM_STATE, P::GAME_STARTED}));
    const json state = sent(conn)[0]["payload"];
    EXPECT_EQ(state["gameActive"], true);
    EXPECT_EQ(state["gameMatchId"], "");
    for (const json& m : state["members"]) EXPECT_EQ(m["ready"], false);
    const json started = sent(conn)[1]["payload"];
    EXPECT_EQ(started, (json{{"game", "mahjong"}, {"seats", state["gameSeats"]}}));
    EXPECT_EQ(started["seats"][3], (json{{"kind", "ai"}, {"memberId", ""}, {"name", "AI 2"}}));

    sent(conn).clear();
    EXPECT_EQ(host->handle_local(P::MJ_END, json::object(), "r1-end0001")["ok"], true);
    ASSERT_EQ(types(conn), (std::vector<std::string>{P::ROOM_STATE, P::GAME_ENDED}));
    EXPECT_EQ(sent(conn)[0]["payload"]["gameActive"], false);
    EXPECT_EQ(sent(conn)[0]["payload"]["gameSeats"], json::array());
    EXPECT_EQ(sent(conn)[1]["payload"], (json{{"matchId", ""}}));
    // Consecutive numbers show that nothing else was sent as an event between the state and the
    // end.
    EXPECT_EQ(sent(conn)[1]["sequence"], sent(conn)[0]["sequence"].get<int64_t>() + 1);
}

TEST_F(HostEvents, IslandAndAeroplaneMatchIds) {
    start("monopoly", 4);
    ASSERT_EQ(host->room().ai_count(), 1);
    ASSERT_EQ(host->handle_local(P::ROOM_START, json::object(), "r1-start001")["ok"], true);
    // The match gets one seat for the host and one for the single AI, not four: the room's
    // capacity doesn't fill up with AI here.
    ASSERT_EQ(made->seats.size(), 2u);
    EXPECT_EQ(made->seats[0].member_id, host->host_id());
    EXPECT_EQ(made->seats[1].name, "海岛伙伴 1");
    const json started = local.back();
    ASSERT_EQ(started["type"], P::GAME_STARTED);
    const std::string id = started["payload"]["matchId"];
    EXPECT_TRUE(std::regex_match(id, std::regex("^[0-9a-f]{24}$")));
    EXPECT_EQ(host->room_state()["gameMatchId"], id);
    EXPECT_EQ(host->full_snapshot()["gameMatchId"], id);
    EXPECT_FALSE(host->room_state().contains("aeroplaneRulesVersion"));
    // The version is changed on the running match without telling the host. It appears in the room
    // state at once because the host asks the match each time instead of keeping its own value.
    made->island->version_of_rules = 3;
    EXPECT_EQ(host->room_state()["islandRulesVersion"], 3);

    host.reset();
    make_host();
    start("aeroplane", 4);
    EXPECT_EQ(host->room_state()["aeroplaneRulesVersion"], 1);
    // A playerCount of 3 with one human gives two AI seats, so the last one is named with a 2.
    ASSERT_EQ(host->handle_local(P::ROOM_START, {{"playerCount", 3}}, "r1-start002")["ok"], true);
    ASSERT_EQ(made->seats.size(), 3u);
    EXPECT_EQ(made->seats[2].name, "飞行伙伴 2");
    const std::string aero_id = made->aero->id;
    EXPECT_EQ(host->room_state()["gameMatchId"], aero_id);
    EXPECT_EQ(host->handle_local(P::AERO_END, {{"matchId", aero_id}, {"turnId", 1}}, "r1-end0001")["ok"], true);
    EXPECT_EQ(local.back()["type"], P::GAME_ENDED);
    EXPECT_EQ(local.back()["payload"], (json{{"matchId", aero_id}}));
}

// Changes to a match only mark views as due; the next frame sends them. Three changes in one frame
// therefore cost one view per connected human seat, and a frame without a change sends none. The
// same rule is checked for each of the three games.
TEST_F(HostEvents, OneViewPerHumanSeatPerFrameAfterChanges) {
    struct Case {
        const char* game;
        const char* type;
        const char* prefix;
    };
    for (const Case& c : {Case{"monopoly", P::ISLAND_VIEW, "island-"}, Case{"aeroplane", P::AERO_VIEW, "aero-"},
                          Case{"mahjong", P::MJ_VIEW, "view-"}}) {
        SCOPED_TRACE(c.game);
        // A new log for each game, so the counts below start from zero and don't include the
        // previous game's views.
        log = std::make_shared<jz::test::TransportLog>();
        host.reset();
        local.clear();
        make_host();
        start(c.game, 4);
        json seated_accept;
        const int seated = join({}, "r1-join0001", &seated_accept);
        json offline_accept;
        const int offline = join({}, "r1-join0002", &offline_accept);
        ASSERT_EQ(host->handle_local(P::ROOM_START, json::object(), "r1-start001")["ok"], true);
        const int late = join({}, "r1-join0003");  // joins during the match: no seat
        transport->drop(offline);
        // This frame sends the views still due from the start and the drop. They are then cleared,
        // so that what is counted afterwards comes from the three changes alone.
        frame();
        jz::MatchEngine* engine = host->match();
        ASSERT_NE(engine, nullptr);
        for (int conn : {seated, late}) sent(conn).clear();
        local.clear();
        // Three changes within one frame.
        for (int i = 0; i < 3; ++i) {
            if (made->island) made->island->poke();
            if (made->aero) made->aero->poke();
            if (made->mahjong) made->mahjong->poke();
        }
        EXPECT_EQ(count(seated, c.type), 0);  // never from inside the change
        frame();
        // The first engine that is set is taken, so made must hold only the current game's engine.
        const int64_t advanced = made->island ? made->island->last_advance
                                 : made->aero ? made->aero->last_advance
                                              : made->mahjong->last_advance;
        EXPECT_EQ(advanced, clock.now_ms());
        ASSERT_EQ(count(seated, c.type), 1);
        const json view = last(seated, c.type);
        EXPECT_EQ(view["requestId"], c.prefix + std::to_string(engine->version()));
        EXPECT_EQ(view["payload"]["selfSeat"], 1);
        // A view takes no event number. It repeats the current one, so views leave no gaps for a
        // returning member to ask about.
        EXPECT_EQ(view["sequence"], host->event_seq());
        EXPECT_EQ(count(late, c.type), 0);
        EXPECT_EQ(local_count(c.type), 1);  // the host's own seat
        frame();
        EXPECT_EQ(count(seated, c.type), 1);  // nothing changed since
        // The offline member gets its view once it is back.
        const int back = join({{"resumeToken", offline_accept["resumeToken"]}, {"lastSequence", host->event_seq()}},
                              "r1-join0002");
        EXPECT_EQ(count(back, c.type), 1);
    }
}

TEST_F(HostEvents, SnapshotsCarryAvatarHashesAndAtMostFiftyChats) {
    start();
    const int a = join({{"avatarData", "QUJD"}}, "r1-join0001");
    join({}, "r1-join0002");
    const json state = last(a, P::ROOM_STATE)["payload"];
    for (const json& member : state["members"]) {
        EXPECT_FALSE(member.contains("avatarData"));
        ASSERT_TRUE(member.contains("avatarHash"));
    }
    EXPECT_EQ(state["members"][1]["avatarHash"], "3300afa7df5ae2c0ead5892c9ac4c4cb");
    EXPECT_EQ(state["members"][2]["avatarHash"], "");
    // Sixty messages are ten more than a snapshot carries, so chats 0 to 9 fall out and 10 to 59
    // remain.
    for (int i = 0; i < 60; ++i) {
        clock.advance(1000);  // the chat rate allows five messages in 3000 ms
        ASSERT_EQ(host->handle_local(P::CHAT_SEND, {{"text", "chat " + std::to_string(i)}}, "r1-c" + std::to_string(i))["ok"],
                  true);
    }
    const json full = host->full_snapshot();
    ASSERT_EQ(full["chats"].size(), 50u);
    EXPECT_EQ(full["chats"].back()["text"], "chat 59");
    EXPECT_EQ(last(a, P::CHAT_MESSAGE)["payload"]["text"], "chat 59");
    EXPECT_FALSE(host->room_state().contains("chats"));
}

TEST_F(HostEvents, BeaconFollowsTheRoomsVisibility) {
    constexpr jz::DiscoveryPorts ports{22986, 22985};  // never bound: the network is in memory
    auto network = std::make_unique<jz::test::FakeNetwork>();
    // Ownership moves into LanDiscovery below, so a plain pointer is kept for looking at the
    // sockets. It is valid only while that host exists.
    jz::test::FakeNetwork* net = network.get();
    net->beacons = {"127.0.0.1"};
    host.reset();
    make_host(std::make_unique<jz::LanDiscovery>(frames, std::move(network), ports));
    start("mahjong", 4, {{"visibleNearby", false}});
    frame(1000);
    EXPECT_EQ(net->bound_to(ports.probe), nullptr);
    for (const auto& socket : net->sockets) EXPECT_TRUE(socket->sent.empty());

    ASSERT_EQ(host->handle_local(P::ROOM_CONFIGURE, {{"visibleNearby", true}}, "r1-vis0001")["ok"], true);
    frame(1000);
    auto probe_server = net->bound_to(ports.probe);
    ASSERT_NE(probe_server, nullptr);
    std::shared_ptr<jz::test::FakeSocketState> sender;
    // No probe has arrived yet, so a socket that has sent something can only have sent the beacon.
    for (const auto& socket : net->sockets) {
        if (!socket->sent.empty()) sender = socket;
    }
    ASSERT_NE(sender, nullptr);
    // Text that doesn't parse becomes a null JSON value, which fails the comparison below instead
    // of reading an empty optional.
    const json beacon = jz::parse_json(std::get<0>(sender->sent.back())).value_or(json());
    EXPECT_EQ(beacon, (json{{"app", "jorvizet"}, {"v", 1}, {"roomId", host->room().room_id()},
                            {"roomName", host->room().room_name()}, {"humans", 1}, {"capacity", 4},
                            {"game", "mahjong"}, {"port", 8787}}));
    // The probe claims to come from port 50000, and the answer must go back to that port rather
    // than to a fixed one.
    probe_server->inbox.push_back({"JORVIZET_PROBE", "127.0.0.1", 50000});
    frame(16);
    ASSERT_FALSE(probe_server->sent.empty());
    EXPECT_EQ(std::get<2>(probe_server->sent.back()), 50000);

    // Hidden again: beacons and probe answers stop.
    ASSERT_EQ(host->handle_local(P::ROOM_CONFIGURE, {{"visibleNearby", false}}, "r1-vis0002")["ok"], true);
    // No frame runs after the command: hiding the room must release the probe port within the
    // command itself.
    EXPECT_EQ(net->bound_to(ports.probe), nullptr);
}

}  // namespace
