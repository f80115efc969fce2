// Hosting, joining, resuming and command routing on the in-memory transport.
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HostRoomServer.h"
#include "HostTestFixture.h"

namespace {

using jz::json;
using jz::test::HostFixture;
using P = jz::JorviZetProtocol;

// Runs the room server on an in-memory transport and checks the messages, closes and event numbers
// that come out. Members act through command() or deliver() on their connection and the host
// through handle_local(); results are read back from sent(), closes(), local and log. Cases
// usually call start(), then join(), and ROOM_START where a match is needed, after which made
// gives access to the match and the calls it recorded. Request ids carry meaning: a sender
// repeating one may get the stored answer without a second effect, so a case reuses an id where
// that is the point.
bool matches(const std::string& text, const char* pattern) { return std::regex_match(text, std::regex(pattern)); }

// The two fixtures add nothing of their own; they split the cases into two suites that can be run
// separately.
class HostJoin : public HostFixture {};
class HostCommands : public HostFixture {};

TEST_F(HostJoin, StartGivesIdsTheFirstFreePortAndSequenceZero) {
    // With 8787 and 8788 taken, the search goes on to 8789, which both the result and host->port()
    // must report.
    log->taken_ports = {8787, 8788};
    const json result = start();
    EXPECT_TRUE(matches(result["memberId"], "^m-[0-9a-f]{12}$"));
    EXPECT_TRUE(matches(result["resumeToken"], "^[0-9a-f]{32}$"));
    EXPECT_EQ(result["port"], 8789);
    EXPECT_EQ(result["sequence"], 0);
    const json& snap = result["snapshot"];
    EXPECT_TRUE(snap.contains("chats"));
    EXPECT_EQ(snap["hostId"], result["memberId"]);
    EXPECT_EQ(snap["members"][0]["name"], "房东");
    // Members are listed with the hash of their picture, not the picture itself; a member without
    // one has an empty hash.
    EXPECT_EQ(snap["members"][0]["avatarHash"], "");
    EXPECT_FALSE(snap["members"][0].contains("avatarData"));
    EXPECT_EQ(snap["gameActive"], false);
    EXPECT_EQ(snap["islandRulesVersion"], 5);
    EXPECT_EQ(host->port(), 8789);
}

TEST_F(HostJoin, StartRefusesAnUnavailableGameAndAllPortsTaken) {
    EXPECT_EQ(host->start({}, 4, {{"game", "werewolf"}}), (json{{"ok", false}, {"error", "game_unavailable"}}));
    // Port 0 in the log means nothing is listening, so a refused game leaves no open port behind.
    EXPECT_EQ(log->listening_port, 0);
    // Takes the ten ports 8787 to 8796. If the server tried one more, start() would succeed and
    // the case would fail.
    for (int p = 8787; p < 8797; ++p) log->taken_ports.insert(p);
    EXPECT_EQ(host->start({}, 4, {}), (json{{"ok", false}, {"error", "host_start_failed"}}));
    EXPECT_EQ(log->listening_port, 0);
    // After a failed start the room counts as closed, even for the host's own commands.
    EXPECT_EQ(host->handle_local(P::ROOM_READY, {{"ready", true}}, "r1-00000001")["error"], "room_closed");
}

TEST_F(HostJoin, RefusedJoinsAnswerTheCodeAndClose4000) {
    // extra is added to the join payload, and error is expected twice: in the JOIN_REJECTED
    // payload and as the reason of the close.
    struct Case {
        const char* game;
        int capacity;
        json extra;
        const char* error;
    };
    // Malformed lists such as {6} or {2, 2} are refused even in a mahjong room, which does not
    // play by island rules. {2, 3, 4} is well formed but lacks 5, the version the host reports, so
    // it fails just in the monopoly room. With capacity 1 the host already fills the room.
    const std::vector<Case> cases{
        {"mahjong", 4, {{"supportedIslandRules", {6}}}, "invalid_choice"},
        {"mahjong", 4, {{"supportedIslandRules", {2, 2}}}, "invalid_choice"},
        {"monopoly", 4, {{"supportedIslandRules", nullptr}}, "incompatible_game_rules"},
        {"monopoly", 4, {{"supportedIslandRules", {2, 3, 4}}}, "incompatible_game_rules"},
        {"aeroplane", 4, {{"supportedAeroplaneRules", nullptr}}, "incompatible_game_rules"},
        {"aeroplane", 4, {{"supportedAeroplaneRules", 2}}, "incompatible_game_rules"},
        {"mahjong", 1, json::object(), "room_full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra.dump() + " " + c.game);
        // Game and capacity are fixed by start(), so every case needs a new host, with a log that
        // holds nothing from the case before.
        log = std::make_shared<jz::test::TransportLog>();
        host.reset();
        make_host();
        start(c.game, c.capacity);
        const int conn = join(c.extra, "r1-refused1");
        // A fatal check, because the lines below index the first message.
        ASSERT_EQ(types(conn), std::vector<std::string>{P::JOIN_REJECTED});
        EXPECT_EQ(sent(conn)[0]["requestId"], "r1-refused1");
        EXPECT_EQ(sent(conn)[0]["payload"], (json{{"error", c.error}}));
        ASSERT_EQ(closes(conn).size(), 1u);
        EXPECT_EQ(closes(conn)[0].code, 4000);
        EXPECT_EQ(closes(conn)[0].reason, c.error);
        EXPECT_EQ(closes(conn)[0].delay_ms, 250);
        // One member is left, the host: a refused join must not leave a half-added member behind.
        EXPECT_EQ(host->room().members().size(), 1u);
        // The connection stays unjoined: commands are "not_joined".
        EXPECT_EQ(command(conn, P::ROOM_READY, {{"ready", true}}, "r1-00000002")["error"], "not_joined");
    }
}

TEST_F(HostJoin, NewMemberGetsAcceptedSnapshotThenState) {
    start();
    const int other = join({}, "r1-join0001");
    sent(other).clear();
    json accepted;
    // 96001 characters are too many for a picture. That must not cost the member the join: the
    // picture is dropped and the hash stays empty.
    const std::string big(96001, 'A');
    const int conn = join({{"supportedIslandRules", nullptr}, {"supportedAeroplaneRules", nullptr},
                           {"avatarData", big}, {"nickname", "  Cy\tD  "}},
                          "r1-join0002", &accepted);
    ASSERT_EQ(types(conn), (std::vector<std::string>{P::JOIN_ACCEPTED, P::ROOM_SNAPSHOT, P::ROOM_STATE}));
    EXPECT_TRUE(matches(accepted["memberId"], "^m-[0-9a-f]{12}$"));
    EXPECT_TRUE(matches(accepted["resumeToken"], "^[0-9a-f]{32}$"));
    EXPECT_EQ(accepted["hostId"], host->host_id());
    EXPECT_EQ(accepted["resumed"], false);
    EXPECT_EQ(accepted["islandRulesVersion"], 5);
    const json snap = sent(conn)[1];
    // The snapshot is numbered before the join's own ROOM_STATE, which then adds one. With
    // event_seq() at 2, the new member gets snap-1 followed by evt-2, so the state continues the
    // snapshot without a gap.
    EXPECT_EQ(snap["requestId"], "snap-" + std::to_string(host->event_seq() - 1));
    EXPECT_TRUE(snap["payload"].contains("chats"));
    const json state = sent(conn)[2];
    EXPECT_EQ(state["requestId"], "evt-" + std::to_string(host->event_seq()));
    EXPECT_EQ(state["sequence"], host->event_seq());
    // Chats travel in the snapshot alone; ROOM_STATE leaves them out.
    EXPECT_FALSE(state["payload"].contains("chats"));
    // Index 2 because members are listed in order of joining: the host, the earlier member, then
    // this one.
    const json& joined = state["payload"]["members"][2];
    EXPECT_EQ(joined["id"], accepted["memberId"]);
    EXPECT_EQ(joined["avatarHash"], "");  // the oversized picture was left out
    EXPECT_EQ(joined["online"], true);
    // Everybody else, and the host's own controller, get the same numbered event.
    EXPECT_EQ(last(other, P::ROOM_STATE), state);
    EXPECT_EQ(local.back(), state);
}

TEST_F(HostJoin, RepeatedJoinRequestTakesUpTheSameMemberAndReplacesTheOldConnection) {
    start();
    json first_accept;
    const int first_conn = join({}, "r1-lost0001", &first_accept);
    json again;
    // The client sends the same request id on a new connection and without a token, as it would if
    // the first answer never reached it. It must get back its id and token instead of becoming a
    // second member, hence the member count of 2 below.
    const int second_conn = join({}, "r1-lost0001", &again);
    EXPECT_EQ(again["memberId"], first_accept["memberId"]);
    EXPECT_EQ(again["resumeToken"], first_accept["resumeToken"]);
    EXPECT_EQ(again["resumed"], true);
    ASSERT_EQ(closes(first_conn).size(), 1u);
    EXPECT_EQ(closes(first_conn)[0].code, 4001);
    EXPECT_EQ(closes(first_conn)[0].reason, "replaced");
    EXPECT_EQ(host->room().members().size(), 2u);
    // The replaced connection's loss no longer affects the member.
    transport->drop(first_conn);
    // The old connection is dropped after it was replaced. Were the loss still tied to the member,
    // this would show them offline although the second connection is open.
    EXPECT_EQ(host->room().member(member_of(again))->at("online"), true);
    EXPECT_EQ(command(second_conn, P::ROOM_READY, {{"ready", true}}, "r1-00000003")["ok"], true);
}

TEST_F(HostJoin, TokensOfTheHostAndOfRemovedMembers) {
    const json started = start();
    // The host's token is a real one but may not be used over a connection, so nobody can take the
    // host's place by joining.
    const int conn = join({{"resumeToken", started["resumeToken"]}}, "r1-hosttok1");
    EXPECT_EQ(first(conn, P::JOIN_REJECTED)["payload"]["error"], "forbidden");

    json accepted;
    const int member_conn = join({}, "r1-leaver01", &accepted);
    EXPECT_EQ(command(member_conn, P::LEAVE, json::object(), "r1-00000004")["ok"], true);
    json fresh;
    // Leaving forgets both ways back in, the token and the remembered join id. Sending both
    // together still creates a new member with a new id and token.
    join({{"resumeToken", accepted["resumeToken"]}}, "r1-leaver01", &fresh);
    EXPECT_EQ(fresh["resumed"], false);
    EXPECT_NE(fresh["memberId"], accepted["memberId"]);
    EXPECT_NE(fresh["resumeToken"], accepted["resumeToken"]);
}

TEST_F(HostJoin, ResumeReplaysMissedEventsOrSendsASnapshot) {
    start();
    json accepted;
    const int conn = join({}, "r1-resume01", &accepted);
    const std::string token = accepted["resumeToken"];
    transport->drop(conn);
    // Read after the drop so that the number includes the offline ROOM_STATE. Read before it, the
    // replay would start with that state instead of the chat message.
    const int64_t lost_at = host->event_seq();  // the offline ROOM_STATE is the last event
    host->handle_local(P::CHAT_SEND, {{"text", "hi"}}, "r1-00000005");
    host->handle_local(P::ROOM_START, json::object(), "r1-00000006");  // ROOM_STATE, GAME_STARTED

    // Replay first: the rounds below add events of their own.
    const int back = join({{"resumeToken", token}, {"lastSequence", lost_at}}, "r1-other001");
    // The replay covers lost_at + 1 to lost_at + 3: chat, room state and game start. The view of
    // the running match follows, and the closing ROOM_STATE is the new event that shows the member
    // online again.
    EXPECT_EQ(types(back), (std::vector<std::string>{P::JOIN_ACCEPTED, P::CHAT_MESSAGE, P::ROOM_STATE,
                                                     P::GAME_STARTED, P::MJ_VIEW, P::ROOM_STATE}));
    const json& replayed = sent(back)[1];
    EXPECT_EQ(replayed["requestId"], "evt-" + std::to_string(lost_at + 1));
    EXPECT_EQ(replayed["sequence"], lost_at + 1);
    EXPECT_EQ(replayed["payload"]["text"], "hi");
    EXPECT_EQ(first(back, P::JOIN_ACCEPTED)["payload"]["resumed"], true);
    transport->drop(back);

    struct Case {
        int64_t ahead;  // lastSequence relative to the current event number; -1000 for 0
        std::vector<std::string> expected;
    };
    // At 0 the client has seen everything, so there is nothing to replay. A number 5 ahead of the
    // host cannot be continued from, and a lastSequence of 0 does not replay the history either;
    // both get a snapshot. The view and the new ROOM_STATE come in all three cases.
    const std::vector<Case> cases{
        {0, {P::JOIN_ACCEPTED, P::MJ_VIEW, P::ROOM_STATE}},
        {5, {P::JOIN_ACCEPTED, P::ROOM_SNAPSHOT, P::MJ_VIEW, P::ROOM_STATE}},
        {-1000, {P::JOIN_ACCEPTED, P::ROOM_SNAPSHOT, P::MJ_VIEW, P::ROOM_STATE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ahead);
        // The number is read anew for every case, because each drop and each resume adds events.
        const int64_t last_seq = c.ahead == -1000 ? 0 : host->event_seq() + c.ahead;
        const int again = join({{"resumeToken", token}, {"lastSequence", last_seq}}, "r1-other001");
        EXPECT_EQ(types(again), c.expected);
        // The join has already raised event_seq() by now, so the number before it is worked out
        // from last_seq. If the count stood at 9, last_seq is 14 and the snapshot must be snap-9.
        if (c.ahead == 5) EXPECT_EQ(first(again, P::ROOM_SNAPSHOT)["requestId"], "snap-" + std::to_string(last_seq - 5));
        // Puts the member offline again, so that the next case resumes a lost connection instead
        // of replacing an open one.
        transport->drop(again);
    }
}

TEST_F(HostCommands, RepeatedReadyAnswersAlikeAndBroadcastsOnce) {
    start();
    const int conn = join();
    const int64_t before = host->event_seq();
    const json a = command(conn, P::ROOM_READY, {{"ready", true}}, "r1-ready001");
    // The second payload says false under the same id. It must be ignored: the stored answer comes
    // back, ready stays true and the event number rises by one, not two. Both requests still get a
    // COMMAND_RESULT.
    const json b = command(conn, P::ROOM_READY, {{"ready", false}}, "r1-ready001");
    EXPECT_EQ(a, (json{{"ok", true}}));
    EXPECT_EQ(a, b);
    EXPECT_EQ(host->event_seq(), before + 1);
    EXPECT_EQ(host->room().members()[1]["ready"], true);
    EXPECT_EQ(count(conn, P::COMMAND_RESULT), 2);
}

TEST_F(HostCommands, RoutingErrors) {
    start();
    const int conn = join();
    const int stranger = open();
    EXPECT_EQ(command(stranger, P::ROOM_READY, {{"ready", true}}, "r1-0000000a")["error"], "not_joined");
    // PING works without joining, and its PONG carries the current event number, from which a
    // client can tell whether it has missed something.
    deliver(stranger, P::PING, json::object(), "r1-0000000b");
    EXPECT_EQ(last(stranger, P::PONG)["payload"], (json{{"sequence", host->event_seq()}}));
    EXPECT_EQ(last(stranger, P::PONG)["requestId"], "r1-0000000b");
    EXPECT_EQ(count(stranger, P::COMMAND_RESULT), 1);  // PING has no COMMAND_RESULT

    // On a joined connection ROOM_JOIN is treated like a made-up command.
    EXPECT_EQ(command(conn, P::ROOM_JOIN, join_payload(), "r1-0000000c")["error"], "unknown_command");
    EXPECT_EQ(command(conn, "ROOM_DANCE", json::object(), "r1-0000000d")["error"], "unknown_command");
    for (const char* type : {P::MJ_DISCARD, P::MJ_ACTION}) {
        EXPECT_EQ(command(conn, type, json::object(), std::string("r1-") + type)["error"], "no_game");
    }
    // For these host commands the sender is checked before the game: a member hears forbidden even
    // with no match running, while the host hears no_game. Both use the same request id, which is
    // fine because answers are stored per member.
    for (const char* type : {P::MJ_NEXT, P::MJ_CONFIG, P::MJ_BEGIN, P::MJ_SETUP, P::MJ_END}) {
        EXPECT_EQ(command(conn, type, json::object(), std::string("r1-") + type)["error"], "forbidden");
        EXPECT_EQ(host->handle_local(type, json::object(), std::string("r1-") + type)["error"], "no_game");
    }
    EXPECT_EQ(host->handle_local(P::ISLAND_ROLL, {{"matchId", "x"}, {"turnId", 1}}, "r1-0000000e")["error"], "no_game");
    EXPECT_EQ(host->handle_local(P::AERO_ROLL, {{"matchId", "x"}, {"turnId", 1}}, "r1-0000000f")["error"], "no_game");

    ASSERT_EQ(host->handle_local(P::ROOM_START, json::object(), "r1-00000010")["ok"], true);
    EXPECT_EQ(host->handle_local(P::ROOM_CONFIGURE, {{"capacity", 6}}, "r1-00000011")["error"], "game_in_progress");
    EXPECT_EQ(host->handle_local(P::ROOM_START, json::object(), "r1-00000012")["error"], "game_in_progress");
    // A member may not start a game at all, but the running game is checked first and decides the
    // error.
    EXPECT_EQ(command(conn, P::ROOM_START, json::object(), "r1-00000013")["error"], "game_in_progress");
    EXPECT_EQ(host->handle_local(P::MJ_CONFIG, {{"options", 3}}, "r1-00000014")["error"], "invalid_options");

    host->stop();
    EXPECT_EQ(host->handle_local(P::ROOM_READY, {{"ready", true}}, "r1-00000015")["error"], "room_closed");
    // The member is still listed after stop(), so the refusal comes from the closed room and not
    // from an unknown sender.
    EXPECT_EQ(host->handle_as(host->room().members()[1]["id"], P::CHAT_SEND, {{"text", "x"}}, "r1-00000016")["error"],
              "room_closed");
}

TEST_F(HostCommands, IncompatibleMembersBlockTheGameAndItsStart) {
    start();
    // This member announces neither rule set. That is enough for a mahjong room, but it blocks a
    // change to either of the other games.
    const int old_client = join({{"supportedIslandRules", nullptr}, {"supportedAeroplaneRules", nullptr}});
    for (const char* game : {"monopoly", "aeroplane"}) {
        const json result = host->handle_local(P::ROOM_CONFIGURE, {{"game", game}}, std::string("r1-cfg-") + game);
        EXPECT_EQ(result["error"], "incompatible_game_rules") << game;
        // Not remembered: the same request may succeed once the member has gone.
        EXPECT_EQ(host->room().processed(host->host_id() + ":r1-cfg-" + game), nullptr);
    }
    // The payload also holds an unknown key, yet the error is still the incompatible member, so
    // that check comes first.
    EXPECT_EQ(host->handle_local(P::ROOM_CONFIGURE, {{"game", "aeroplane"}, {"bogus", 1}}, "r1-cfg-x")["error"],
              "incompatible_game_rules");
    command(old_client, P::LEAVE, json::object(), "r1-leave001");
    // Uses the very id that was refused in the loop. Had the refusal been stored, it would come
    // back here although the member has left.
    EXPECT_EQ(host->handle_local(P::ROOM_CONFIGURE, {{"game", "aeroplane"}}, "r1-cfg-aeroplane")["ok"], true);
}

TEST_F(HostCommands, LeaveAndKick) {
    start();
    // The host cannot leave its own room; ROOM_CLOSE is its way to end it.
    EXPECT_EQ(host->handle_local(P::LEAVE, json::object(), "r1-00000020")["error"], "forbidden");
    json leaver_accept;
    const int leaver = join({}, "r1-join0001", &leaver_accept);
    json kicked_accept;
    const int kicked = join({}, "r1-join0002", &kicked_accept);
    const int stays = join({}, "r1-join0003");
    ASSERT_EQ(host->handle_local(P::ROOM_START, json::object(), "r1-00000021")["ok"], true);
    ASSERT_NE(made->mahjong, nullptr);

    EXPECT_EQ(command(leaver, P::LEAVE, json::object(), "r1-00000022"), (json{{"ok", true}}));
    ASSERT_EQ(closes(leaver).size(), 1u);
    EXPECT_EQ(closes(leaver)[0].code, 4002);
    // Leaving and being kicked share the code 4002, so the reason tells them apart: empty here,
    // "kicked" further down.
    EXPECT_EQ(closes(leaver)[0].reason, "");
    EXPECT_EQ(host->room().member(member_of(leaver_accept)), nullptr);

    const int64_t seq = host->event_seq();
    const std::string target = member_of(kicked_accept);
    EXPECT_EQ(host->handle_local(P::ROOM_KICK, {{"memberId", target}}, "r1-00000023"), (json{{"ok", true}}));
    const json notice = last(kicked, P::KICKED);
    // KICKED goes to one connection and is not a numbered event. It repeats the current number and
    // has a fixed id, so the others see no gap; the ROOM_STATE after it is what raises the count
    // to seq + 1.
    EXPECT_EQ(notice["requestId"], "evt-KICKED");
    EXPECT_EQ(notice["sequence"], seq);
    EXPECT_EQ(notice["payload"], json::object());
    ASSERT_EQ(closes(kicked).size(), 1u);
    EXPECT_EQ(closes(kicked)[0].code, 4002);
    EXPECT_EQ(closes(kicked)[0].reason, "kicked");
    EXPECT_EQ(closes(kicked)[0].delay_ms, 250);
    // The match is told of both departures, in the order they happened. The kicked member joined
    // third, hence seat 2 in the checks below.
    EXPECT_EQ(made->mahjong->handed_over, (std::vector<std::string>{member_of(leaver_accept), target}));
    EXPECT_EQ(made->mahjong->seat_records()[2]["kind"], "ai");
    EXPECT_EQ(last(stays, P::ROOM_STATE)["payload"]["gameSeats"][2]["memberId"], "");
    EXPECT_EQ(host->room().members().size(), 2u);
    // A kick repeated is answered alike and removes nobody else.
    EXPECT_EQ(host->handle_local(P::ROOM_KICK, {{"memberId", target}}, "r1-00000023"), (json{{"ok", true}}));
    EXPECT_EQ(host->event_seq(), seq + 1);
    EXPECT_EQ(command(stays, P::ROOM_KICK, {{"memberId", host->host_id()}}, "r1-00000024")["error"], "forbidden");
}

// Connections open longer than the join timeout: their closes for a kick or a newer connection
// keep their codes instead of turning into 4004 once they are no longer bound.
TEST_F(HostCommands, OldConnectionsClosedForAKickOrANewerOneKeepTheirCode) {
    start();
    json kicked_accept, moved_accept;
    const int kicked = join({}, "r1-join0001", &kicked_accept);
    const int moved = join({}, "r1-join0002", &moved_accept);
    // 4 x 5000 ms = 20 s, more than the 15 s or so after which an unjoined connection is closed
    // further down.
    for (int i = 0; i < 4; ++i) {
        frame(5000);
        deliver(kicked, P::PING, json::object(), "r1-ping" + std::to_string(i));
        deliver(moved, P::PING, json::object(), "r1-pong" + std::to_string(i));
    }
    ASSERT_EQ(host->handle_local(P::ROOM_KICK, {{"memberId", member_of(kicked_accept)}}, "r1-kick0001")["ok"], true);
    join({{"resumeToken", moved_accept["resumeToken"]}}, "r1-join0003");
    // Both connections are now old and belong to no member. The frames give the join timeout the
    // chance to act on them; a single close with the first code shows that it did not.
    frame();
    frame();
    ASSERT_EQ(closes(kicked).size(), 1u);
    EXPECT_EQ(closes(kicked)[0].code, P::CLOSE_REMOVED);
    ASSERT_EQ(closes(moved).size(), 1u);
    EXPECT_EQ(closes(moved)[0].code, P::CLOSE_REPLACED);
}

TEST_F(HostCommands, AvatarRequestSendsThePictureOrACodedRefusal) {
    start();
    json accepted;
    const int conn = join({{"avatarData", "QUJD"}}, "r1-join0001", &accepted);
    sent(conn).clear();
    EXPECT_EQ(command(conn, P::AVATAR_REQUEST, {{"memberId", member_of(accepted)}}, "r1-00000030")["ok"], true);
    // The picture comes before the result and under the same request id, so a client that sees ok
    // already holds the data.
    ASSERT_EQ(types(conn), (std::vector<std::string>{P::AVATAR_DATA, P::COMMAND_RESULT}));
    EXPECT_EQ(sent(conn)[0]["payload"], (json{{"memberId", member_of(accepted)}, {"avatarData", "QUJD"}}));
    EXPECT_EQ(sent(conn)[0]["requestId"], "r1-00000030");
    EXPECT_EQ(host->room_state()["members"][1]["avatarHash"], "3300afa7df5ae2c0ead5892c9ac4c4cb");  // MD5 of the text "QUJD"

    sent(conn).clear();
    // Naming an unknown member gives an error result and no AVATAR_DATA message.
    EXPECT_EQ(command(conn, P::AVATAR_REQUEST, {{"memberId", "m-000000000000"}}, "r1-00000031"),
              (json{{"ok", false}, {"error", "invalid_target"}}));
    EXPECT_EQ(types(conn), std::vector<std::string>{P::COMMAND_RESULT});
}

TEST_F(HostCommands, ConnectionsThatNeverJoinAreClosedWhateverTheyPing) {
    start();
    const int lurker = open();
    const int member = join();
    // 5 x 3000 ms plus the last 16 ms make 15016 ms in total. Both connections ping alike, so
    // having joined is what spares the member.
    for (int i = 0; i < 5; ++i) {
        frame(3000);
        deliver(lurker, P::PING, json::object(), "r1-ping000" + std::to_string(i));
        deliver(member, P::PING, json::object(), "r1-ping100" + std::to_string(i));
    }
    frame(16);
    ASSERT_EQ(closes(lurker).size(), 1u);
    EXPECT_EQ(closes(lurker)[0].code, 4004);
    EXPECT_TRUE(closes(member).empty());
}

TEST_F(HostCommands, CloseEndsTheRoom) {
    start();
    const int conn = join();
    EXPECT_EQ(command(conn, P::ROOM_CLOSE, json::object(), "r1-00000040")["error"], "forbidden");
    const json result = host->handle_local(P::ROOM_CLOSE, json::object(), "r1-00000041");
    EXPECT_EQ(result["ok"], true);
    EXPECT_EQ(last(conn, P::ROOM_CLOSED)["payload"], (json{{"reason", "closed"}}));
    EXPECT_EQ(local.back()["type"], P::ROOM_CLOSED);
    EXPECT_TRUE(log->shut_down);
    EXPECT_TRUE(host->stopped());
    const int64_t seq = host->event_seq();
    // ROOM_CLOSE has already stopped the host. Stopping again must not send another event, so the
    // number stays as it was.
    host->stop();
    EXPECT_EQ(host->event_seq(), seq);
}

TEST_F(HostCommands, IslandPayloadChecks) {
    start("monopoly", 4);
    const int conn = join();
    ASSERT_EQ(host->handle_local(P::ROOM_START, json::object(), "r1-00000050")["ok"], true);
    ASSERT_NE(made->island, nullptr);
    const std::string id = made->island->id;
    struct Case {
        const char* type;
        json payload;
        const char* error;  // nullptr: handed to the engine
    };
    // Turn ids must be whole numbers from 1 to 1000000: 1000000 passes and 1000001 does not, 2.0
    // counts as whole and 1.5 does not. Keys are checked per command, so propertyIndex suits a
    // sale but marketId does not. ISLAND_CHARACTER is looser: it takes extra keys but still wants
    // a text as matchId. The last three belong to the host.
    const std::vector<Case> cases{
        {P::ISLAND_ROLL, {{"matchId", id}, {"turnId", 0}}, "invalid_choice"},
        {P::ISLAND_ROLL, {{"matchId", id}, {"turnId", 1.5}}, "invalid_choice"},
        {P::ISLAND_ROLL, {{"matchId", id}, {"turnId", 1000001}}, "invalid_choice"},
        {P::ISLAND_ROLL, {{"matchId", id}, {"turnId", "1"}}, "invalid_choice"},
        {P::ISLAND_ROLL, {{"matchId", id}, {"turnId", 3}, {"extra", 1}}, "invalid_choice"},
        {P::ISLAND_ROLL, {{"matchId", 5}, {"turnId", 3}}, "invalid_choice"},
        {P::ISLAND_ROLL, {{"matchId", id}, {"turnId", 1000000}}, nullptr},
        {P::ISLAND_BUY, {{"matchId", id}, {"turnId", 2.0}}, nullptr},
        {P::ISLAND_SELL, {{"matchId", id}, {"turnId", 2}, {"propertyIndex", 3}}, nullptr},
        {P::ISLAND_SELL, {{"matchId", id}, {"turnId", 2}, {"marketId", "x"}}, "invalid_choice"},
        {P::ISLAND_AUCTION_BID, {{"matchId", id}, {"turnId", 2}, {"marketId", "a"}, {"amount", 10}}, nullptr},
        {P::ISLAND_TRADE_OFFER, {{"matchId", id}, {"turnId", 2}, {"toSeat", 0}, {"giveCash", 1}}, nullptr},
        {P::ISLAND_USE_ITEM, {{"matchId", id}, {"turnId", 2}, {"itemInstanceId", "i"}, {"target", 1}}, nullptr},
        {P::ISLAND_CHARACTER, {{"matchId", 7}, {"character", 1}}, "invalid_choice"},
        {P::ISLAND_CHARACTER, {{"matchId", id}, {"character", 1}, {"anything", 1}}, nullptr},
        {P::ISLAND_CONFIGURE, {{"matchId", id}, {"options", json::object()}}, "forbidden"},
        {P::ISLAND_BEGIN, {{"matchId", id}}, "forbidden"},
        {P::ISLAND_END, {{"matchId", id}}, "forbidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.payload.dump());
        // Taken before the command, so that a refused one can be shown not to have reached the
        // match, and an accepted one to have reached it once with its payload unchanged.
        const size_t calls = made->island->calls.size();
        const json result = command(conn, c.type, c.payload, "r1-" + std::to_string(calls) + c.payload.dump());
        if (c.error) {
            EXPECT_EQ(result, (json{{"ok", false}, {"error", c.error}}));
            EXPECT_EQ(made->island->calls.size(), calls);
        } else {
            EXPECT_EQ(result, (json{{"ok", true}}));
            ASSERT_EQ(made->island->calls.size(), calls + 1);
            EXPECT_EQ(made->island->calls.back().type, c.type);
            EXPECT_EQ(made->island->calls.back().payload, c.payload);
        }
    }
    // The host's own setup commands.
    const json options{{"mode", "rounds"}, {"maxRounds", 20}, {"mapId", "kuloo_island"}, {"ruleset", "p2"}};
    // The error tells what is wrong: an extra key gives invalid_options, a missing matchId
    // invalid_choice. ISLAND_BEGIN does not accept even a turnId.
    EXPECT_EQ(host->handle_local(P::ISLAND_CONFIGURE, {{"matchId", id}, {"options", options}, {"x", 1}}, "r1-c1")["error"],
              "invalid_options");
    EXPECT_EQ(host->handle_local(P::ISLAND_CONFIGURE, {{"options", options}}, "r1-c2")["error"], "invalid_choice");
    EXPECT_EQ(host->handle_local(P::ISLAND_BEGIN, {{"matchId", id}, {"turnId", 1}}, "r1-c3")["error"], "invalid_options");
    const int64_t seq = host->event_seq();
    EXPECT_EQ(host->handle_local(P::ISLAND_CONFIGURE, {{"matchId", id}, {"options", options}}, "r1-c4")["ok"], true);
    EXPECT_EQ(host->handle_local(P::ISLAND_CONFIGURE, {{"matchId", id}, {"options", options}}, "r1-c4")["ok"], true);
    // The repeated r1-c4 counts too, so the number rises by two. ROOM_READY differs: its repeat
    // sends no event.
    EXPECT_EQ(host->event_seq(), seq + 2);  // a ROOM_STATE after every successful answer
}

TEST_F(HostCommands, IslandOptionsThatAMemberCannotPlayAreRefused) {
    start("monopoly", 4);
    // Version 5 gets the member into the room and 3 allows p2 below. The version behind p1 is not
    // in the list, so the host must refuse that choice while the match is already set up.
    join({{"supportedIslandRules", {3, 5}}});
    ASSERT_EQ(host->handle_local(P::ROOM_START, json::object(), "r1-00000051")["ok"], true);
    const std::string id = made->island->id;
    json options{{"mode", "rounds"}, {"maxRounds", 20}, {"mapId", "kuloo_island"}, {"ruleset", "p1"}};
    EXPECT_EQ(host->handle_local(P::ISLAND_CONFIGURE, {{"matchId", id}, {"options", options}}, "r1-c5")["error"],
              "incompatible_game_rules");
    options["ruleset"] = "p2";  // version 3
    EXPECT_EQ(host->handle_local(P::ISLAND_CONFIGURE, {{"matchId", id}, {"options", options}}, "r1-c6")["ok"], true);
    // Invalid options are the engine's to refuse.
    made->island->answer = {{"ok", false}, {"error", "invalid_options"}};
    EXPECT_EQ(host->handle_local(P::ISLAND_CONFIGURE, {{"matchId", id}, {"options", 1}}, "r1-c7")["error"],
              "invalid_options");
}

TEST_F(HostCommands, IslandEndFinishesARunningMatchThenEndsIt) {
    start("monopoly", 4);
    const int conn = join();
    ASSERT_EQ(host->handle_local(P::ROOM_START, json::object(), "r1-00000052")["ok"], true);
    const std::string id = made->island->id;
    EXPECT_EQ(host->handle_local(P::ISLAND_END, {{"matchId", "other"}}, "r1-e0")["error"], "stale_action");
    // In any phase but "finished" the command ends play early and keeps the match, so the players
    // can still see the outcome. A second command, sent once the phase is "finished", removes it.
    made->island->current_phase = "roll";
    EXPECT_EQ(host->handle_local(P::ISLAND_END, {{"matchId", id}, {"turnId", 4}}, "r1-e1"), (json{{"ok", true}}));
    EXPECT_EQ(made->island->finished_early, 1);
    // Set back to a running phase on purpose: if the repeat acted again, finished_early would
    // become 2.
    made->island->current_phase = "roll";
    EXPECT_EQ(host->handle_local(P::ISLAND_END, {{"matchId", id}}, "r1-e1"), (json{{"ok", true}}));
    EXPECT_EQ(made->island->finished_early, 1);  // the repeat does not act again
    EXPECT_NE(host->match(), nullptr);
    made->island->current_phase = "finished";
    EXPECT_EQ(host->handle_local(P::ISLAND_END, {{"matchId", id}}, "r1-e2"), (json{{"ok", true}}));
    EXPECT_EQ(host->match(), nullptr);
    EXPECT_EQ(last(conn, P::GAME_ENDED)["payload"], (json{{"matchId", id}}));
    EXPECT_EQ(host->handle_local(P::ISLAND_END, {{"matchId", id}}, "r1-e3")["error"], "no_game");
}

TEST_F(HostCommands, AeroCommandsAndEnd) {
    start("aeroplane", 4);
    const int conn = join();
    ASSERT_EQ(host->handle_local(P::ROOM_START, json::object(), "r1-00000053")["ok"], true);
    ASSERT_NE(made->aero, nullptr);
    const std::string id = made->aero->id;
    made->aero->turn = 7;
    EXPECT_EQ(command(conn, P::AERO_MOVE, {{"matchId", id}, {"turnId", 7}, {"piece", 2}}, "r1-a1")["ok"], true);
    EXPECT_EQ(made->aero->calls.back().type, P::AERO_MOVE);
    EXPECT_EQ(command(conn, P::AERO_END, {{"matchId", id}, {"turnId", 7}}, "r1-a2")["error"], "forbidden");
    struct Case {
        json payload;
        const char* error;
    };
    // The form of the payload is checked before it is compared with the match. With turn 7, a
    // turnId of 0 or 1000000001 is invalid_choice, while 6 is well formed but outdated and gives
    // stale_action, as does another match id.
    const std::vector<Case> refused{
        {{{"matchId", id}, {"turnId", 7}, {"x", 1}}, "invalid_choice"},
        {{{"matchId", 1}, {"turnId", 7}}, "invalid_choice"},
        {{{"matchId", id}, {"turnId", 0}}, "invalid_choice"},
        {{{"matchId", id}, {"turnId", 1000000001}}, "invalid_choice"},
        {{{"matchId", id}}, "invalid_choice"},
        {{{"matchId", "other"}, {"turnId", 7}}, "stale_action"},
        {{{"matchId", id}, {"turnId", 6}}, "stale_action"},
    };
    for (size_t i = 0; i < refused.size(); ++i) {
        EXPECT_EQ(host->handle_local(P::AERO_END, refused[i].payload, "r1-ar" + std::to_string(i))["error"],
                  refused[i].error)
            << refused[i].payload.dump();
    }
    const json end{{"matchId", id}, {"turnId", 7}};
    EXPECT_EQ(host->handle_local(P::AERO_END, end, "r1-a3"), (json{{"ok", true}}));
    EXPECT_EQ(host->match(), nullptr);
    // The match is gone, yet the repeat still gets ok from the stored answer, so a client that
    // lost the first reply is not told of an error.
    EXPECT_EQ(host->handle_local(P::AERO_END, end, "r1-a3"), (json{{"ok", true}}));
    // A reused id does not count as a repeat when the payload differs: turn 8 instead of 7 gives
    // stale_action. The next line has the old payload under a new id and gets no_game.
    EXPECT_EQ(host->handle_local(P::AERO_END, {{"matchId", id}, {"turnId", 8}}, "r1-a3")["error"], "stale_action");
    EXPECT_EQ(host->handle_local(P::AERO_END, end, "r1-a4")["error"], "no_game");
    EXPECT_EQ(count(conn, P::GAME_ENDED), 1);
}

TEST_F(HostCommands, MahjongCommandsReachTheMatchAndBeginKeepsItsOptions) {
    start();
    const int conn = join();
    ASSERT_EQ(host->handle_local(P::ROOM_START, json::object(), "r1-00000054")["ok"], true);
    ASSERT_NE(made->mahjong, nullptr);
    // The room's options are in seconds; the match reports the same time as 8000 ms.
    EXPECT_EQ(made->options["responseSeconds"], 8);
    EXPECT_EQ(command(conn, P::MJ_DISCARD, {{"tile", "101:0"}, {"decisionId", 3}}, "r1-m1")["ok"], true);
    EXPECT_EQ(made->mahjong->calls.back().payload, (json{{"tile", "101:0"}, {"decisionId", 3}}));
    json options = host->room().rules()["mahjong"];
    options["variant"] = "dongbei";
    // The variant is changed in the match alone, not in the room. MJ_BEGIN must copy the match's
    // options into the room's rules, or the check below would still find the old variant.
    made->mahjong->current_options = options;
    EXPECT_EQ(host->handle_local(P::MJ_BEGIN, json::object(), "r1-m2")["ok"], true);
    EXPECT_EQ(host->room().rules()["mahjong"]["variant"], "dongbei");
    EXPECT_EQ(host->handle_local(P::MJ_END, json::object(), "r1-m3"), (json{{"ok", true}}));
    EXPECT_EQ(host->match(), nullptr);
    EXPECT_EQ(last(conn, P::GAME_ENDED)["payload"], (json{{"matchId", ""}}));
}

}  // namespace
