// The app controller as a client, against a host the test plays on a scripted transport, with a
// manual clock: saved session, joining, the connection machine, room events, chat and avatars.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "FileIO.h"
#include "I18n.h"
#include "I18nService.h"
#include "FramePump.h"
#include "AppRecorder.h"
#include "AppTestParts.h"

namespace {

using jz::json;
using jz::JorviZetApp;
using jz::read_string;
using jz::test::AppRecorder;

namespace fs = std::filesystem;

// The std::string copy lets the tests join a "notice:" prefix to it with +.
const std::string HOST_LOST = std::string(JorviZetApp::HOST_LOST_TEXT);

// ScriptedApp brings the app, the scripted client and the manual clock. This class adds only what
// the saved-session tests need: the path of the session file and ways to write one before the app
// starts.
class AppClient : public jz::test::ScriptedApp {
protected:
    fs::path session_path() const { return data_dir() / "session.json"; }
    // ASSERT_TRUE returns from this helper only. A failed write marks the test as failed, but the
    // test body goes on.
    void write_session(const std::string& text) { ASSERT_TRUE(jz::write_file_atomic(session_path(), text)); }
    // Writes a well-formed session whose age counts back from unix_now, so 121 gives savedAt =
    // unix_now - 121. The port 8790 and the token of b's differ from the 8787 and the a's that
    // enter_room leaves behind, so a test can tell which session was used.
    void write_session_aged(double age_s) {
        write_session(jz::dump(json{{"address", "192.168.1.8:8790"},
                                    {"resumeToken", std::string(32, 'b')},
                                    {"savedAt", unix_now - age_s}}));
    }
    // Runs the events now pending. The tests call it after start and before they look at what
    // became of a saved session.
    static void idle() { QCoreApplication::processEvents(); }
};

// --- Saved session ---

TEST_F(AppClient, ResumesOnlyAFreshSessionAndOnlyWithoutArguments) {
    // 121 here and 119 below lie on either side of the 120 s limit. The session that is too old is
    // deleted as well as ignored.
    write_session_aged(121);
    start({});
    idle();
    EXPECT_FALSE(fs::exists(session_path()));
    EXPECT_TRUE(client->urls.empty());

    // The first app goes before the new file is written, so the next start meets the file as a
    // restarted program would.
    app.reset();
    write_session_aged(119);
    start({});
    idle();
    // Comparing the whole list proves that exactly one connection was opened.
    ASSERT_EQ(client->urls, std::vector<std::string>{"ws://192.168.1.8:8790"});
    client->accept();
    // at(0) throws if no join was sent, so a missing message fails the test instead of reading
    // past the end.
    const json join = client->of_type("ROOM_JOIN").at(0);
    EXPECT_EQ(join["payload"]["resumeToken"], std::string(32, 'b'));
    // The token survives the restart but the room record does not, so the new app reports 0 events
    // taken.
    EXPECT_EQ(join["payload"]["lastSequence"], 0);

    app.reset();
    // At 10 s the session is fresh, so the argument alone can be what stops the resume. The file
    // must then stay as it was, byte for byte, for a later start without arguments.
    write_session_aged(10);
    const std::string before = *jz::read_file(session_path());
    start({"--locale=en"});
    idle();
    EXPECT_TRUE(client->urls.empty());
    EXPECT_EQ(*jz::read_file(session_path()), before);
}

TEST_F(AppClient, SilentResumeToAVanishedHostRemovesTheFileWithoutAWord) {
    write_session_aged(30);
    start({});
    // The recorder is attached before the events run, otherwise signals from the resume itself
    // would be missed and the checks below would pass for nothing.
    AppRecorder seen(*app);
    idle();
    // The connection ends without having been accepted. A join the user asked for would report
    // join_failed here; a silent resume only tidies up.
    client->end();
    EXPECT_FALSE(fs::exists(session_path()));
    EXPECT_FALSE(seen.has_prefix("join_failed"));
    EXPECT_FALSE(seen.has_prefix("notice"));
    EXPECT_EQ(app->mode(), "");
}

TEST_F(AppClient, MalformedSessionFilesAreRemoved) {
    // Four ways to be wrong: no JSON at all, an array, a bare string, and an object whose savedAt
    // has the wrong type.
    for (const std::string text : {"not json", "[1, 2]", "\"text\"", "{\"savedAt\": \"soon\"}"}) {
        write_session(text);
        start({});
        idle();
        EXPECT_FALSE(fs::exists(session_path())) << text;
        EXPECT_TRUE(client->urls.empty()) << text;
        app.reset();
    }
    // An object whose address does not parse is kept but not resumed.
    write_session(jz::dump(json{{"address", "nowhere"}, {"savedAt", unix_now}}));
    // savedAt equals unix_now, so the age is 0 and only the address can prevent the resume.
    start({});
    idle();
    EXPECT_TRUE(client->urls.empty());
}

TEST_F(AppClient, EveryJoinAcceptedWritesTheSessionForItsOwnerOnly) {
    start();
    enter_room();
    const std::optional<json> saved = jz::parse_json(*jz::read_file(session_path()));
    // Ends the test before an empty optional is dereferenced below.
    ASSERT_TRUE(saved);
    // The whole object is compared, so an extra field in the file would fail too.
    EXPECT_EQ(*saved, (json{{"address", "192.168.1.8:8787"}, {"resumeToken", std::string(32, 'a')}, {"savedAt", unix_now}}));
    // The word struct is needed because a function named stat hides the type of that name.
    struct stat info {};
    ASSERT_EQ(::stat(session_path().c_str(), &info), 0);
    // st_mode also holds the file type, so the mask keeps just the permission bits. 0600 lets the
    // owner read and write and shuts out everyone else, which matters because the resume token is
    // in this file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // After leaving, a restart within 120 s does not rejoin.
    app->leave_room();
    EXPECT_FALSE(fs::exists(session_path()));
    ASSERT_EQ(client->of_type("LEAVE").size(), 1u);
}

// --- Joining ---

TEST_F(AppClient, JoinByAddressSendsTheJoinOnOpen) {
    start();
    // A bad address is refused in the return value itself: no signal to wait for, no change of
    // mode and no connection.
    EXPECT_EQ(app->join_by_address("nowhere"), (json{{"ok", false}, {"error", "invalid_address"}}));
    EXPECT_EQ(app->mode(), "");
    EXPECT_TRUE(client->urls.empty());

    EXPECT_EQ(app->join_by_address("jorvizet://join?room=k7qx&host=10.0.0.2%3A9000"), (json{{"ok", true}, {"pending", true}}));
    EXPECT_EQ(client->urls.back(), "ws://10.0.0.2:9000");
    EXPECT_EQ(app->connection(), "connecting");
    client->accept();
    const json join = client->of_type("ROOM_JOIN").at(0);
    // The link names the room k7qx, yet the join leaves roomId empty: the address alone decides
    // where the player ends up.
    EXPECT_EQ(join["roomId"], "");
    // The same range is tested from the other side in IncompatibleIslandRulesEndAnEnteredRoom,
    // where 1 and 6 end the room. A change to the supported versions touches both tests.
    EXPECT_EQ(join["payload"]["supportedIslandRules"], json({2, 3, 4, 5}));
    EXPECT_EQ(join["payload"]["supportedAeroplaneRules"], 1);
    EXPECT_EQ(join["payload"]["nickname"], app->profile().nickname);
}

TEST_F(AppClient, AJoinThatNeverReachesTheRoomFails) {
    start();
    AppRecorder seen(*app);
    // With the start refused, the failure is already recorded when join_by_address returns; no
    // time has to pass.
    client->refuse_start = true;
    app->join_by_address("192.168.1.8");
    EXPECT_TRUE(seen.has("join_failed:connect_failed"));
    client->refuse_start = false;

    seen.clear();
    app->join_by_address("192.168.1.8");
    client->accept();
    client->deliver("JOIN_REJECTED", {{"error", "room_full"}});
    // The exact list fails on an extra signal or another order. No room had been entered, so the
    // refusal shows up as join_failed and not as room_left.
    EXPECT_EQ(seen.events, (std::vector<std::string>{"connection_changed:online", "join_failed:room_full"}));
    EXPECT_FALSE(seen.has_prefix("room_left"));

    seen.clear();
    app->join_by_address("192.168.1.8");
    client->accept();
    // The socket did open, but it closes (1001 is the WebSocket code for "going away") before
    // JOIN_ACCEPTED. That counts as a failed join and starts no reconnecting.
    client->end(1001);
    EXPECT_TRUE(seen.has("join_failed:connect_failed"));
    EXPECT_EQ(app->mode(), "");
}

TEST_F(AppClient, JoinByCodeUsesTheNearbyListOrSearchesForFourSeconds) {
    start();
    AppRecorder seen(*app);
    // Emitting the signal from the test replaces a real announcement on the network.
    emit app->discovery().rooms_changed(
        json::array({{{"roomId", "K7QX"}, {"roomName", "A"}, {"address", "192.168.1.9:8788"}}}));
    EXPECT_EQ(app->nearby_rooms().size(), 1u);
    EXPECT_EQ(app->join_by_code("K7QX"), (json{{"ok", true}, {"pending", true}}));
    // The port 8788 comes from the listed address, so the app connects to what the room announced.
    EXPECT_EQ(client->urls.back(), "ws://192.168.1.9:8788");

    // This code is not in the list, so the same answer now covers a search instead of a
    // connection.
    EXPECT_EQ(app->join_by_code("ZZZZ"), (json{{"ok", true}, {"pending", true}}));
    EXPECT_TRUE(app->discovery().is_listening());
    // The limit is exclusive: at exactly 4000 ms the search still runs, and at 4001 ms it fails.
    // The further 5000 ms show that the failure is reported once.
    advance(4000);
    EXPECT_FALSE(seen.has("join_failed:room_not_found"));
    advance(1);
    EXPECT_EQ(seen.count("join_failed:room_not_found"), 1);
    advance(5000);
    EXPECT_EQ(seen.count("join_failed:room_not_found"), 1);

    // A room that shows up during the search is joined.
    app->join_by_code("MMMM");
    emit app->discovery().rooms_changed(
        json::array({{{"roomId", "MMMM"}, {"roomName", "B"}, {"address", "10.0.0.7:8787"}}}));
    EXPECT_EQ(client->urls.back(), "ws://10.0.0.7:8787");
    // Well past the four seconds the count is still the 1 from ZZZZ, so finding the room ended the
    // search along with its time limit.
    advance(5000);
    EXPECT_EQ(seen.count("join_failed:room_not_found"), 1);
}

TEST_F(AppClient, JoinByCodeWithoutDiscoveryIsRefused) {
    start();
    // Binding is switched off after start, so it is the search begun by the code that runs into
    // it. The answer comes at once, without "pending".
    network->can_bind = false;
    EXPECT_EQ(app->join_by_code("K7QX"), (json{{"ok", false}, {"error", "discovery_unavailable"}}));
}

TEST_F(AppClient, EnteringStopsListeningAndEmitsRoomEnteredOnce) {
    start();
    AppRecorder seen(*app);
    app->discover_nearby();
    EXPECT_TRUE(seen.has("nearby_rooms_changed"));
    enter_room();
    EXPECT_FALSE(app->discovery().is_listening());
    EXPECT_EQ(seen.count("room_entered"), 1);
    EXPECT_TRUE(seen.has("connection_changed:online"));
    EXPECT_EQ(app->local_member_id(), "m-aaaaaaaaaaaa");
    EXPECT_EQ(app->me()["name"], "Me");
    EXPECT_FALSE(app->is_host());
    // A snapshot carries the complete room, so it may jump from 1 to 3. A ROOM_STATE with the same
    // jump makes the app rejoin, as AnEventNumberThatSkipsRejoinsInsteadOfDrawingOverTheHole
    // shows.
    client->deliver("ROOM_SNAPSHOT", room(), 3, "snap-3");
    EXPECT_EQ(seen.count("room_entered"), 1);
    EXPECT_EQ(app->last_sequence(), 3);
}

// --- The connection machine ---

TEST_F(AppClient, AKilledHostIsRetriedOnScheduleAndGivenUp) {
    start();
    enter_room();
    AppRecorder seen(*app);
    // The grace period is measured from the loss, not from the latest attempt.
    const int64_t lost = clock.now_ms();
    client->end();
    EXPECT_EQ(seen.events, std::vector<std::string>{"connection_changed:reconnecting"});
    // enter_room has already used the client, so the attempts are counted from this number on.
    const size_t first = client->urls.size();

    // Attempts refused at once: one every 1500 ms.
    advance(1499);
    EXPECT_EQ(client->urls.size(), first);
    advance(1);
    ASSERT_EQ(client->urls.size(), first + 1);
    // Ending the attempt makes it a refused one, and the next is due 1500 ms later. The attempt
    // after that is left alone and so hangs.
    client->end();
    advance(1500);
    ASSERT_EQ(client->urls.size(), first + 2);

    // An attempt that hangs: the next one 3000 ms after it began.
    advance(2999);
    EXPECT_EQ(client->urls.size(), first + 2);
    advance(1);
    EXPECT_EQ(client->urls.size(), first + 3);
    // The state is reported when it changes, not again for each of the three attempts.
    EXPECT_EQ(seen.count("connection_changed:reconnecting"), 1);

    // Refused attempts until the first retry later than 30000 ms after the loss.
    while (clock.now_ms() - lost <= JorviZetApp::HOST_GRACE_MS) {
        // The attempt in progress has to end before time moves on, or it would count as hanging
        // and take 3000 ms. The loop begins 6000 ms after the loss. With steps of 1500 and a limit
        // of 30000 it still runs at exactly 30000, because of the <=, and stops at 31500 after 17
        // rounds.
        client->end();
        advance(JorviZetApp::RETRY_INTERVAL_MS);
    }
    EXPECT_EQ(seen.count("room_left:host_lost"), 1);
    EXPECT_TRUE(seen.has("notice:" + HOST_LOST));
    EXPECT_FALSE(fs::exists(session_path()));
    EXPECT_FALSE(app->in_room());
    // "online" is also what an app without any room reports.
    EXPECT_EQ(app->connection(), "online");
    const size_t attempts = client->urls.size();
    advance(10000);
    EXPECT_EQ(client->urls.size(), attempts);
}

TEST_F(AppClient, AReconnectResendsUnansweredCommandsOnceWithTheirIds) {
    start();
    enter_room();
    const json ready = app->set_ready(true);
    EXPECT_EQ(ready, (json{{"ok", true}, {"pending", true}}));
    // The id is kept to show below that the repeated command carries it unchanged; the host can
    // then recognise a repeat.
    const std::string ready_id = read_string(client->of_type("ROOM_READY").at(0), "requestId");
    client->end();
    // A command given while reconnecting is refused and not queued, so just the earlier
    // set_ready(true) may be sent again.
    EXPECT_EQ(app->set_ready(false), (json{{"ok", false}, {"error", "offline"}}));

    // Attached after the loss, so "reconnecting" is not in its list.
    AppRecorder seen(*app);
    advance(JorviZetApp::RETRY_INTERVAL_MS);
    client->accept();
    const std::vector<json> joins = client->of_type("ROOM_JOIN");
    ASSERT_EQ(joins.size(), 2u);
    EXPECT_EQ(joins[0]["requestId"], joins[1]["requestId"]);
    EXPECT_EQ(joins[1]["payload"]["resumeToken"], std::string(32, 'a'));
    // 1 is the number enter_room leaves behind; the host learns from it which events the app has
    // already taken.
    EXPECT_EQ(joins[1]["payload"]["lastSequence"], 1);
    // Being accepted is not enough to release the waiting command.
    client->deliver("JOIN_ACCEPTED", {{"memberId", "m-aaaaaaaaaaaa"}, {"resumeToken", std::string(32, 'a')}});
    EXPECT_EQ(seen.events, std::vector<std::string>{"connection_changed:online"});
    EXPECT_EQ(client->of_type("ROOM_READY").size(), 1u);  // not before the first room record

    client->deliver("ROOM_STATE", room(), 2, "evt-2");
    std::vector<json> readies = client->of_type("ROOM_READY");
    ASSERT_EQ(readies.size(), 2u);
    // Equality of the whole message covers the payload as well as the id.
    EXPECT_EQ(readies[1], readies[0]);
    EXPECT_EQ(read_string(readies[1], "requestId"), ready_id);
    // Another room record on the same connection must not trigger a further send.
    client->deliver("ROOM_STATE", room(), 3, "evt-3");
    EXPECT_EQ(client->of_type("ROOM_READY").size(), 2u);

    // Answered: no third send on the next reconnect, and a late second answer says nothing.
    client->deliver("COMMAND_RESULT", {{"ok", false}, {"error", "room_closed"}}, 3, ready_id);
    EXPECT_EQ(seen.count("notice:" + JorviZetApp::error_text("room_closed")), 1);
    // The first answer settled the command, so this repeat no longer matches a waiting one and
    // adds no second notice.
    client->deliver("COMMAND_RESULT", {{"ok", false}, {"error", "room_closed"}}, 3, ready_id);
    EXPECT_EQ(seen.count("notice:" + JorviZetApp::error_text("room_closed")), 1);
}

TEST_F(AppClient, PingsEveryThreeSecondsAndDropsASilentSocket) {
    start();
    enter_room();
    AppRecorder seen(*app);
    // The interval must be exceeded, not just reached: the first ping goes out at 3001 ms. The
    // next is measured from there, so 6001 ms brings nothing and 6002 ms the second.
    advance(3000);
    EXPECT_TRUE(client->of_type("PING").empty());
    advance(1);
    ASSERT_EQ(client->of_type("PING").size(), 1u);
    EXPECT_EQ(client->of_type("PING")[0]["roomId"], "K7QX");
    advance(3000);
    EXPECT_EQ(client->of_type("PING").size(), 1u);
    advance(1);
    EXPECT_EQ(client->of_type("PING").size(), 2u);

    client->deliver("PONG", {{"sequence", 1}});  // anything heard keeps the socket
    // Silence counts from the PONG. 10000 ms are tolerated and 10001 ms are not; then the app
    // closes the socket itself and goes on as after any lost connection.
    advance(10000);
    EXPECT_TRUE(client->open);
    advance(1);
    EXPECT_FALSE(client->open);
    EXPECT_TRUE(seen.has("connection_changed:reconnecting"));
}

TEST_F(AppClient, KickedAndClosedEndTheRoomForGood) {
    start();
    enter_room();
    AppRecorder seen(*app);
    // Number 1 was already taken on entering, so a ROOM_STATE with it would be dropped as stale.
    // KICKED has to take effect regardless.
    client->deliver("KICKED", json::object(), 1, "evt-KICKED");  // whatever its number
    EXPECT_EQ(seen.events, (std::vector<std::string>{"notice:你已被房主移出房间", "room_left:kicked"}));
    EXPECT_FALSE(fs::exists(session_path()));
    const size_t attempts = client->urls.size();
    // Long enough for several retries, had this been treated as a lost connection.
    advance(10000);
    EXPECT_EQ(client->urls.size(), attempts);

    enter_room();
    // Entering emits signals of its own, so the list is emptied afterwards.
    seen.clear();
    client->deliver("ROOM_CLOSED", {{"reason", "closed"}}, 2, "evt-2");
    EXPECT_TRUE(seen.has("notice:房主已关闭房间"));
    EXPECT_TRUE(seen.has("room_left:closed"));
    EXPECT_FALSE(app->in_room());
}

TEST_F(AppClient, IncompatibleIslandRulesEndAnEnteredRoom) {
    // Below the range, missing, text instead of a number, above the range, and a fraction. Each
    // gets a new app, because the refusal ends the room.
    for (const json& version : {json(1), json(), json("5"), json(6), json(2.5)}) {
        start();
        enter_room();
        AppRecorder seen(*app);
        json state = room("monopoly");
        // A null in the list means that the key itself is absent, not that it holds null.
        if (version.is_null()) state.erase("islandRulesVersion");
        else state["islandRulesVersion"] = version;
        client->deliver("ROOM_STATE", state, 2, "evt-2");
        EXPECT_TRUE(seen.has("notice:" + JorviZetApp::error_text("incompatible_game_rules"))) << version;
        EXPECT_TRUE(seen.has("room_left:incompatible_game_rules")) << version;
        EXPECT_FALSE(app->in_room());
        app.reset();
    }
    start();
    enter_room();
    json state = room("monopoly");
    // 4 lies within the supported range of 2 to 5, so the room stays and takes the record.
    state["islandRulesVersion"] = 4;
    client->deliver("ROOM_STATE", state, 2, "evt-2");
    EXPECT_EQ(app->snapshot()["game"], "monopoly");
    json aero = room("aeroplane");
    client->deliver("ROOM_STATE", aero, 3, "evt-3");
    EXPECT_FALSE(app->in_room());
}

// --- Room events ---

TEST_F(AppClient, EventsAreTakenInNumberOrderAndKeepTheChats) {
    start();
    json first = room();
    first["chats"] = json::array({{{"id", 1}, {"sender", "m-host00000000"}, {"kind", "text"}, {"text", "hi"}}});
    enter_room(first);
    json later = room();
    // A record without chats must leave the held ones in place; the check below still finds the
    // one from entering.
    later.erase("chats");
    later["roomName"] = "later";
    client->deliver("ROOM_STATE", later, 2, "evt-2");
    EXPECT_EQ(app->snapshot()["roomName"], "later");
    EXPECT_EQ(app->snapshot()["chats"].size(), 1u);
    json stale = later;
    stale["roomName"] = "stale";
    // Number 2 repeats the last one taken and 1 is older. Both are dropped, so the name and
    // last_sequence stay as they were.
    client->deliver("ROOM_STATE", stale, 2, "evt-2");
    client->deliver("ROOM_STATE", stale, 1, "evt-1");
    EXPECT_EQ(app->snapshot()["roomName"], "later");
    EXPECT_EQ(app->last_sequence(), 2);
}

TEST_F(AppClient, AnEventNumberThatSkipsRejoinsInsteadOfDrawingOverTheHole) {
    start();
    enter_room();
    json skipped = room();
    skipped["roomName"] = "after a hole";
    // 1 is followed by 3, so event 2 is lost. The app refuses 3 too and keeps last_sequence at 1;
    // taking it would hide the gap from the host on the rejoin.
    client->deliver("ROOM_STATE", skipped, 3, "evt-3");
    EXPECT_NE(app->snapshot().value("roomName", ""), "after a hole");
    EXPECT_EQ(app->last_sequence(), 1);
    EXPECT_EQ(app->connection(), "reconnecting");
    // The next connection asks for everything after the last event taken.
    advance(JorviZetApp::RETRY_INTERVAL_MS);
    client->accept();
    const std::vector<json> joins = client->of_type("ROOM_JOIN");
    ASSERT_EQ(joins.size(), 2u);
    EXPECT_EQ(joins[1]["payload"]["lastSequence"], 1);
}

TEST_F(AppClient, ChatCountsUnreadOnlyFromOthersWhileClosed) {
    start();
    enter_room();
    AppRecorder seen(*app);
    // Entering used number 1, so message id 1 travels as event 2, id 2 as event 3, and so on. The
    // ids must run without gaps, or the app would rejoin instead of taking the message.
    auto chat = [&](int id, const std::string& sender) {
        client->deliver("CHAT_MESSAGE", {{"id", id}, {"sender", sender}, {"kind", "text"}, {"text", std::to_string(id)}},
                        1 + id, "evt");
    };
    chat(1, "m-host00000000");
    EXPECT_EQ(app->unread(), 1);
    // This sender is the local member, whose own messages do not count as unread.
    chat(2, "m-aaaaaaaaaaaa");
    EXPECT_EQ(app->unread(), 1);
    app->set_chat_open(true);
    chat(3, "m-host00000000");
    EXPECT_EQ(app->unread(), 1);
    // The unread count changes before the message is announced. Messages 2 and 3 leave it at 1 and
    // so emit no unread_changed.
    EXPECT_EQ(seen.events, (std::vector<std::string>{"unread_changed:1", "chat_added:1", "chat_added:2", "chat_added:3"}));
    app->mark_chat_read();
    EXPECT_EQ(seen.count("unread_changed:0"), 1);
    // Already 0, so nothing changes and nothing is emitted.
    app->mark_chat_read();
    EXPECT_EQ(seen.count("unread_changed:0"), 1);

    // Together with the first three this makes 201 messages. The app holds 200, so id 1 falls out
    // and id 2 becomes the oldest.
    for (int id = 4; id <= 201; ++id) chat(id, "m-host00000000");
    const json& chats = app->snapshot()["chats"];
    ASSERT_EQ(chats.size(), 200u);
    EXPECT_EQ(chats.front()["id"], 2);
    EXPECT_EQ(chats.back()["id"], 201);

    app->set_chat_open(false);
    // The chat is closed again, so this message raises unread to 1, which gives the snapshot below
    // something to reset.
    chat(202, "m-host00000000");
    seen.clear();
    client->deliver("ROOM_SNAPSHOT", room(), 300, "snap-300");
    EXPECT_EQ(app->unread(), 0);
    // No time passes, but work put off to the next frame runs. unread_changed comes first because
    // it does not wait for the frame.
    advance(0);
    EXPECT_EQ(seen.events, (std::vector<std::string>{"unread_changed:0", "room_updated"}));
    // Many room records in one frame redraw the pages once.
    for (int n = 301; n <= 305; ++n) client->deliver("ROOM_STATE", room(), n, "evt");
    advance(0);
    // One for the snapshot and one for the five records together.
    EXPECT_EQ(seen.count("room_updated"), 2);
}

TEST_F(AppClient, OneAvatarHashIsAskedForOnceAndFilledWhenItArrives) {
    start();
    const std::string picture = "UElDVFVSRQ==";
    json first = room();
    // Two members share one hash, so a single request serves both. It names the first of them.
    first["members"].push_back(member("m-bbbbbbbbbbbb", "B", "9e107d9d372bb6826bd81d3542a419d6"));
    first["members"].push_back(member("m-cccccccccccc", "C", "9e107d9d372bb6826bd81d3542a419d6"));
    enter_room(first);
    std::vector<json> asks = client->of_type("AVATAR_REQUEST");
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0]["payload"]["memberId"], "m-bbbbbbbbbbbb");
    // The same room arrives again while the answer is still out; the open request must not be
    // repeated.
    client->deliver("ROOM_STATE", first, 2, "evt-2");
    EXPECT_EQ(client->of_type("AVATAR_REQUEST").size(), 1u);

    // The real picture of that hash: "The quick brown fox jumps over the lazy dog".
    AppRecorder seen(*app);
    // The member is right but the content does not have the hash that was asked for, so the data
    // is dropped.
    client->deliver("AVATAR_DATA", {{"memberId", "m-bbbbbbbbbbbb"}, {"avatarData", picture}});
    EXPECT_TRUE(seen.events.empty());  // its MD5 was never asked for
    client->deliver("AVATAR_DATA",
                    {{"memberId", "m-bbbbbbbbbbbb"}, {"avatarData", "The quick brown fox jumps over the lazy dog"}});
    advance(0);
    EXPECT_EQ(seen.events, std::vector<std::string>{"room_updated"});
    // The answer named member B, yet C is filled too: pictures are matched by hash. The sentence
    // is no valid base64, so the hash is taken over the text as sent and not over decoded bytes.
    EXPECT_EQ(app->member("m-cccccccccccc")["avatarData"], "The quick brown fox jumps over the lazy dog");

    // A failed background request is no notice.
    client->deliver("COMMAND_RESULT", {{"ok", false}}, 2, read_string(asks[0], "requestId"));
    EXPECT_FALSE(seen.has_prefix("notice"));
}

TEST_F(AppClient, HostileMessagesNeverThrowNorCorruptTheRoom) {
    start();
    enter_room();
    const json before = app->snapshot();
    const std::vector<std::pair<std::string, json>> hostile{
        {"ROOM_STATE", {{"members", "x"}, {"game", 5}, {"islandRulesVersion", "x"}}},
        {"CHAT_MESSAGE", {{"sender", json::array()}, {"text", 7}}},
        {"JOIN_ACCEPTED", {{"memberId", 5}, {"resumeToken", json::object()}}},
        {"AVATAR_DATA", {{"avatarData", 12}}},
        {"GAME_STARTED", {{"matchId", json::array()}}},
        {"MJ_VIEW", {{"version", "high"}}},
        {"ISLAND_VIEW", {{"islandRulesVersion", 5}, {"matchId", 3}}},
        {"AERO_VIEW", {{"players", 1}}},
        {"COMMAND_RESULT", {{"ok", "yes"}}},
        {"UNKNOWN", json::object()},
    };
    // Continues from the 1 that entering leaves. Each payload is sent once with number 0 and once
    // with the next number in line, 2 to 11, so that no gap turns it into a rejoin before its
    // content is read.
    int64_t sequence = 1;
    for (const auto& [type, payload] : hostile) {
        EXPECT_NO_THROW(client->deliver(type, payload, 0, "evt")) << type;
        EXPECT_NO_THROW(client->deliver(type, payload, ++sequence, "evt")) << type;
    }
    // Negative, far beyond the range of a 64-bit integer in both directions, and text. The message
    // is put together by hand so that such values can stand in its sequence field.
    for (const json& number : {json(-5), json(1e300), json(-1e300), json("9")})
        EXPECT_NO_THROW(emit client->message(
            json{{"version", 1}, {"requestId", "evt"}, {"type", "ROOM_STATE"}, {"sequence", number}, {"payload", room()}}));
    EXPECT_TRUE(app->in_room());
    EXPECT_EQ(app->snapshot()["roomId"], before["roomId"]);
}

TEST_F(AppClient, TheLocaleArgumentOverridesWithoutSaving) {
    jz::I18nService service;
    start({"--locale=en"});
    EXPECT_EQ(jz::I18n::locale(), "en");
    // The argument changes the running language but neither the profile nor the disk.
    EXPECT_EQ(app->profile().language, "");
    EXPECT_FALSE(fs::exists(data_dir() / "profile.json"));
    app.reset();
    // "fr" is not supported, so it does not displace the valid argument before it.
    start({"--locale=zh_CN", "--locale=fr"});
    EXPECT_EQ(jz::I18n::locale(), "zh_CN");
    EXPECT_FALSE(app->set_language("fr"));
    // Unlike the argument, a choice made through the app is written to the profile.
    EXPECT_TRUE(app->set_language("en"));
    EXPECT_EQ(jz::I18n::locale(), "en");
    EXPECT_EQ(app->profile().language, "en");
    EXPECT_TRUE(fs::exists(data_dir() / "profile.json"));
}

}  // namespace
