// A hosting app controller and joining ones in one process over real WebSocket on 127.0.0.1
// (LoopbackDevices). Each test case has its own ports (23000-23999).
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "CommandResult.h"
#include "FrameClock.h"
#include "JsonRead.h"
#include "ManualClock.h"
#include "JorviZetApp.h"
#include "MahjongMatch.h"
#include "WsClient.h"
#include "WsServer.h"
#include "FramePump.h"
#include "AppRecorder.h"
#include "GameRegistry.h"
#include "JorviZetAppLink.h"
#include "AeroAppLink.h"
#include "AeroRoomMatch.h"
#include "IslandAppLink.h"
#include "IslandMatch.h"
#include "LoopbackDevices.h"

namespace {

using jz::json;
using jz::JorviZetApp;
using jz::read_bool;
using jz::read_string;
using jz::test::AppRecorder;

namespace fs = std::filesystem;

using Device = jz::test::LoopbackDevice;

// LoopbackDevices provides the devices, the shared manual clock, the pump and settle. Timers
// follow the manual clock, while socket traffic needs real time in the event loop, so the tests
// often have to move both.
class AppOverWebSocket : public ::testing::Test, public jz::test::LoopbackDevices {};

TEST_F(AppOverWebSocket, AHostAndAMemberShareOneRoom) {
    Device& h = host(23010);
    EXPECT_EQ(h.app->mode(), "host");
    EXPECT_TRUE(h.app->is_host());
    // Opening a room is not announced as entering one; that signal belongs to members who join.
    EXPECT_FALSE(h.seen->has("room_entered"));
    EXPECT_EQ(h.app->host_port(), 23010);
    // The session file is for rejoining a host, so the hosting app writes none, while the member
    // below does.
    EXPECT_FALSE(fs::exists(fs::path(h.dir.path().toStdString()) / "session.json"));

    Device& m = joined(23010);
    EXPECT_EQ(m.app->mode(), "client");
    EXPECT_FALSE(m.app->is_host());
    EXPECT_EQ(m.app->snapshot()["roomName"], "Test room");
    EXPECT_TRUE(fs::exists(fs::path(m.dir.path().toStdString()) / "session.json"));
    // settle runs the event loop until the condition holds. It is needed wherever a result has to
    // cross the socket; reading the snapshot straight away could come too early.
    ASSERT_TRUE(settle([&] { return h.app->snapshot()["members"].size() == 2; }));

    // The host's picture arrives by hash; the host's own record carries it directly.
    ASSERT_TRUE(settle([&] { return h.app->me()["avatarData"] == "SE9TVFBJQw=="; }));
    ASSERT_TRUE(settle([&] { return m.app->member(h.app->local_member_id())["avatarData"] == "SE9TVFBJQw=="; }));

    // For a member "ok" means no more than sent. The change counts once the host has it, and the
    // member's own record shows it only after the host's answer has come back.
    EXPECT_EQ(m.app->set_ready(true), (json{{"ok", true}, {"pending", true}}));
    ASSERT_TRUE(settle([&] { return read_bool(h.app->member(m.app->local_member_id()), "ready"); }));
    ASSERT_TRUE(settle([&] { return read_bool(m.app->me(), "ready"); }));

    EXPECT_TRUE(read_bool(h.app->send_chat("hello"), "ok"));
    ASSERT_TRUE(settle([&] { return m.seen->has("chat_added:hello"); }));
    // The message is unread for the receiver; the sender's own count stays at 0.
    EXPECT_EQ(m.app->unread(), 1);
    EXPECT_EQ(h.app->unread(), 0);
    m.app->send_chat("back");
    ASSERT_TRUE(settle([&] { return h.seen->has("chat_added:back"); }));
    EXPECT_EQ(h.app->unread(), 1);

    // A refusal from the host comes back as a notice.
    m.app->kick(h.app->local_member_id());
    ASSERT_TRUE(settle([&] { return m.seen->has("notice:" + JorviZetApp::error_text("forbidden")); }));
}

TEST_F(AppOverWebSocket, AKickedMemberLeavesAndStaysOut) {
    Device& h = host(23020);
    Device& m = joined(23020);
    const std::string id = m.app->local_member_id();
    EXPECT_TRUE(read_bool(h.app->kick(id), "ok"));
    ASSERT_TRUE(settle([&] { return m.seen->has("room_left:kicked"); }));
    EXPECT_TRUE(m.seen->has("notice:你已被房主移出房间"));
    EXPECT_FALSE(fs::exists(fs::path(m.dir.path().toStdString()) / "session.json"));
    // Far more than a retry interval, so a reconnect would now be due. The real 200 ms that follow
    // would let it reach the host, and the member count would show it.
    clock.advance(5000);
    pump.for_ms(200);
    EXPECT_EQ(m.app->mode(), "");
    EXPECT_EQ(h.app->snapshot()["members"].size(), 1u);
}

TEST_F(AppOverWebSocket, TheHostClosingTellsEveryMember) {
    Device& h = host(23030);
    Device& m = joined(23030);
    h.app->leave_room();
    // The host leaves within the call, so no settling is needed here. The member learns of it over
    // the wire.
    EXPECT_TRUE(h.seen->has("room_left:left"));
    // The one who closes the room gets no message about it.
    EXPECT_FALSE(h.seen->has_prefix("notice"));
    EXPECT_EQ(h.app->mode(), "");
    ASSERT_TRUE(settle([&] { return m.seen->has("room_left:closed"); }));
    EXPECT_TRUE(m.seen->has("notice:房主已关闭房间"));
}

TEST_F(AppOverWebSocket, ClosingTheHostingWindowWaitsForTheMembersCloseFrames) {
    Device& h = host(23040);
    Device& m = joined(23040);
    h.app->request_close();
    // Still 0 right after the call: quitting at once could cut off the closing message to the
    // members.
    EXPECT_EQ(h.quits, 0);
    ASSERT_TRUE(settle([&] { return h.quits == 1; }));
    // Checked without settling, which shows that the member had been told by the time the host
    // quit. Otherwise it would see a lost host and start to reconnect.
    EXPECT_TRUE(m.seen->has("room_left:closed"));
    EXPECT_FALSE(m.seen->has("room_left:host_lost"));
}

TEST_F(AppOverWebSocket, ClosingAnIdleWindowQuitsAtOnce) {
    Device& d = device(23050);
    d.app->request_close();
    // With no room there is nobody to wait for, so the quit happens inside the call.
    EXPECT_EQ(d.quits, 1);
}

TEST_F(AppOverWebSocket, ALostConnectionResumesTheSameMemberAndAnswersTheCommandOnce) {
    Device& h = host(23060);
    Device& m = joined(23060);
    const std::string id = m.app->local_member_id();
    EXPECT_TRUE(read_bool(m.app->set_ready(true), "ok"));
    // No events have run since set_ready, so the member cannot have seen an answer. The command
    // must survive the loss and be sent again after the rejoin.
    m.app->client().drop();  // before the command could be answered
    EXPECT_EQ(m.app->connection(), "reconnecting");
    clock.advance(JorviZetApp::RETRY_INTERVAL_MS);
    // "online" alone could come before the room record, so the member list is awaited as well.
    ASSERT_TRUE(settle([&] { return m.seen->has("connection_changed:online") && m.app->snapshot()["members"].size() == 2; }));
    EXPECT_EQ(m.app->local_member_id(), id);
    ASSERT_TRUE(settle([&] { return read_bool(h.app->member(id), "ready") && read_bool(m.app->me(), "ready"); }));
    // Leaves time for a second answer to the repeated command, which must not produce a notice.
    pump.for_ms(100);
    EXPECT_FALSE(m.seen->has_prefix("notice"));
    // The 1 is from the first join: resuming does not count as entering again.
    EXPECT_EQ(m.seen->count("room_entered"), 1);
}

TEST_F(AppOverWebSocket, ARestartWithinTwoMinutesReturnsToTheRoom) {
    Device& h = host(23070);
    Device& m = joined(23070);
    const std::string id = m.app->local_member_id();
    // The recorder listens to the app, so it goes first.
    m.seen.reset();
    m.app.reset();  // the app is killed: no LEAVE
    // The age of the session is measured in unix_now, which the manual clock does not move. 60 s
    // is within the limit of 120.
    unix_now += 60;
    // The device keeps its directory and with it session.json. The argument list is empty because
    // a start with arguments does not resume.
    start(m, 23170, {});
    ASSERT_TRUE(settle([&] { return m.seen->has("room_entered"); }));
    EXPECT_EQ(m.app->local_member_id(), id);
    EXPECT_FALSE(m.seen->has_prefix("join_failed"));
    // Still two: the host gave the old member its place back and did not add a third.
    EXPECT_EQ(h.app->snapshot()["members"].size(), 2u);
}

TEST_F(AppOverWebSocket, ARoomThatCannotStartLeavesTheAppIdle) {
    std::vector<std::unique_ptr<QTcpServer>> taken;
    // Takes the ten ports from 23080 to 23089, so moving on to a neighbouring port does not help
    // the host either. If a port is already in use the assertion stops the test, since the setup
    // would prove nothing.
    for (int port = 23080; port < 23090; ++port) {
        taken.push_back(std::make_unique<QTcpServer>());
        ASSERT_TRUE(taken.back()->listen(QHostAddress::Any, quint16(port)));
    }
    Device& d = device(23080);
    EXPECT_TRUE(d.app->create_room("Host").empty());
    EXPECT_TRUE(d.seen->has("notice:" + JorviZetApp::error_text("host_start_failed")));
    // The failed attempt must not leave the app half in host mode.
    EXPECT_EQ(d.app->mode(), "");

    // A game that is not out yet leaves the current room alone.
    taken.clear();
    // The same app can host once the ports are free, so the failure left nothing behind that
    // blocks it.
    ASSERT_FALSE(d.app->create_room("Host").empty());
    EXPECT_TRUE(d.app->create_room("Host", 8, {{"game", "werewolf"}}).empty());
    EXPECT_TRUE(d.seen->has("notice:该游戏即将推出"));
    EXPECT_EQ(d.app->mode(), "host");
}

TEST_F(AppOverWebSocket, TheHostsCommandsGetTheServersOwnAnswer) {
    Device& h = host(23200);
    const json refused = h.app->kick("m-000000000000");
    EXPECT_FALSE(read_bool(refused, "ok"));
    // The host's own commands are carried out within the call, so the answer is final and has no
    // "pending". That is also why the checks below read the new state without settling.
    EXPECT_FALSE(refused.contains("pending"));
    EXPECT_EQ(h.app->set_ready(true), jz::command_ok());
    EXPECT_TRUE(read_bool(h.app->me(), "ready"));
    EXPECT_TRUE(read_bool(h.app->configure({{"roomName", "Renamed"}}), "ok"));
    EXPECT_EQ(h.app->snapshot()["roomName"], "Renamed");
    EXPECT_EQ(h.app->save_profile("New name", "C03", ""), jz::command_ok());
    // Saving the profile updates the member record in the open room too, not just the stored
    // profile.
    EXPECT_EQ(h.app->me()["name"], "New name");
}

TEST_F(AppOverWebSocket, ADemoRoomFillsWithSampleMembersAndChat) {
    Device& h = host(23210, 8);
    Device& m = joined(23210);
    // Were this call to have an effect, the exact member and chat counts below would be off.
    m.app->populate_demo(4);  // only the host fills a demo room
    h.app->populate_demo(4);
    const json members = h.app->snapshot()["members"];
    // The host, the guest and demo-0 to demo-2 make five, so the argument 4 does not mean four
    // added members. The samples follow the real members, which puts demo-0 at index 2.
    ASSERT_EQ(members.size(), 5u);
    EXPECT_EQ(members[2]["id"], "demo-0");
    EXPECT_EQ(members[2]["name"], "Maya");
    EXPECT_EQ(members[2]["avatar"], "C04");
    EXPECT_EQ(members[4]["id"], "demo-2");
    EXPECT_EQ(members[4]["avatar"], "C14");
    std::vector<std::string> lines;
    for (const json& chat : h.app->snapshot()["chats"]) lines.push_back(read_string(chat, "text"));
    EXPECT_EQ(lines, (std::vector<std::string>{"Hi everyone! 👋", "Ready to play? 🎮", "I will start soon. 准备好了吗？"}));
    EXPECT_TRUE(read_bool(h.app->member("demo-1"), "ready"));
    // The samples reach the guest as ordinary room data, over the wire.
    ASSERT_TRUE(settle([&] { return m.app->snapshot()["members"].size() == 5 && m.app->snapshot()["chats"].size() == 3; }));
}

TEST_F(AppOverWebSocket, MahjongPlaysToItsEndWithBothMembersSeatsHandedToTheAI) {
    Device& h = host(23220);
    Device& m = joined(23220);
    // The game must not start before the guest is on the host's list, or the guest would have no
    // seat and the seat numbers below would not hold.
    ASSERT_TRUE(settle([&] { return h.app->snapshot()["members"].size() == 2; }));
    ASSERT_TRUE(read_bool(h.app->start_game(), "ok"));
    ASSERT_TRUE(settle([&] {
        return m.seen->has("game_started") && read_bool(m.app->game_view(), "setup") &&
               read_bool(h.app->game_view(), "setup");
    }));
    EXPECT_EQ(h.app->game_view()["selfSeat"], 0);
    EXPECT_EQ(m.app->game_view()["selfSeat"], 1);
    // Seats without a person are filled by AI players, the first of them right after the two
    // members.
    EXPECT_EQ(m.app->game_view()["seats"][2]["name"], "AI 1");

    // Only the host sets the table up; the room keeps the options of the deal.
    jz::JorviZetAppLink(*m.app).mj_config({{"variant", "dongbei"}});
    ASSERT_TRUE(settle([&] { return m.seen->has("notice:" + JorviZetApp::error_text("forbidden")); }));
    EXPECT_TRUE(read_bool(jz::JorviZetAppLink(*h.app).mj_config({{"variant", "dongbei"}}), "ok"));
    EXPECT_TRUE(read_bool(jz::JorviZetAppLink(*h.app).mj_begin(), "ok"));
    EXPECT_EQ(h.app->host()->room().rules()["mahjong"]["variant"], "dongbei");
    // Dealing takes game time, which passes only when the manual clock is moved.
    clock.advance(jz::MahjongMatch::DEAL_MS);
    ASSERT_TRUE(settle([&] {
        const json& view = m.app->game_view();
        // The default true makes a missing field count as "not ready yet", so an empty view cannot
        // end the wait.
        return !read_bool(view, "setup", true) && !read_bool(view, "dealing", true);
    }));
    // Both apps run in this process, so the test can look into the host's match directly. The
    // pointer belongs to the host and is valid until the match is ended below.
    auto* match = dynamic_cast<jz::MahjongMatch*>(h.app->host()->match());
    ASSERT_NE(match, nullptr);
    // Compares what the guest was sent with the host's own state for seat 1.
    EXPECT_EQ(m.app->game_view()["hand"].size(), match->round()->get_my_hand(1).size());
    EXPECT_EQ(m.app->game_view()["options"]["variant"], "dongbei");

    // The member leaves and the host's seat is played for: the table plays on by itself.
    m.app->leave_room();
    ASSERT_TRUE(settle([&] { return h.app->snapshot()["gameSeats"][1]["kind"] == "ai"; }));
    match->instant = true;
    // Only the seat is handed over. The host stays in the room and keeps its right to start the
    // next hand and to end the game.
    match->hand_over_to_ai(h.app->local_member_id());
    EXPECT_EQ(h.app->host()->room_state()["gameSeats"][0]["name"], "Host (AI)");
    int hands = 0;
    // The bound turns a match that does not finish into a failure instead of an endless loop.
    for (; hands < 200; ++hands) {
        ASSERT_TRUE(settle([&] {
            // The condition moves the clock itself: each time settle asks, 20 ms of game time
            // pass, and the AI players act on that time.
            clock.advance(20);
            return match->round()->phase() == jz::GameRound::GAME_OVER;
        }));
        // Tested before asking for the next hand, because a finished match has none.
        if (read_bool(match->round()->last_round_result(), "is_match_over")) break;
        ASSERT_TRUE(read_bool(jz::JorviZetAppLink(*h.app).mj_next_round(), "ok"));
    }
    // Reaching 200 would mean that the loop ran out and not that the match ended.
    EXPECT_LT(hands, 200);
    EXPECT_TRUE(read_bool(jz::JorviZetAppLink(*h.app).mj_end_game(), "ok"));
    EXPECT_TRUE(h.seen->has("game_ended"));
    // The match is gone, so the pointer above must not be used from here on.
    EXPECT_EQ(h.app->host()->match(), nullptr);
}

TEST_F(AppOverWebSocket, AeroplanePlaysOverTheWireAndEndsOnBothApps) {
    Device& h = host(23300);
    ASSERT_TRUE(read_bool(h.app->configure({{"game", "aeroplane"}}), "ok"));
    Device& m = joined(23300);
    ASSERT_TRUE(settle([&] { return h.app->snapshot()["members"].size() == 2; }));
    ASSERT_TRUE(read_bool(h.app->start_game(2), "ok"));
    // Both views are awaited, because the guest's arrives later than the host's.
    ASSERT_TRUE(settle([&] {
        return m.app->game_view().value("phase", "") == "roll" && h.app->game_view().value("phase", "") == "roll";
    }));
    auto* match = dynamic_cast<jz::AeroRoomMatch*>(h.app->host()->match());
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(m.app->active_match_id(), match->match_id());
    EXPECT_EQ(m.app->game_view()["selfSeat"], 1);
    // The starting point for the check below, which compares each new view with the one before.
    int64_t client_version = m.app->game_view()["version"];
    int64_t rejected_versions = 0;
    // Adds 1 for every view that is malformed or whose version does not rise. After version 5,
    // another 5 or a 4 counts as rejected and a 6 does not.
    QObject::connect(m.app.get(), &JorviZetApp::game_view_changed, [&](const json& view) {
        rejected_versions += !jz::AeroRoomMatch::valid_view(view) || view.value("version", int64_t(0)) <= client_version;
        client_version = view.value("version", int64_t(0));
    });

    // Off turn: the client's roll is in flight, then refused by the host.
    jz::AeroAppLink guest(*m.app), owner(*h.app);
    // The guest's app does not judge whose turn it is. It sends the roll, and the host decides.
    EXPECT_EQ(guest.aero_action("roll"), (json{{"ok", true}, {"pending", true}}));
    ASSERT_TRUE(settle([&] { return m.seen->has("notice:" + JorviZetApp::error_text("not_your_turn")); }));
    // The refused roll left the turn where it was, so the host may still roll, and it gets a final
    // answer.
    EXPECT_EQ(owner.aero_action("roll"), (json{{"ok", true}}));
    ASSERT_TRUE(settle([&] { return m.app->game_view()["phase"] == "rolling"; }));
    EXPECT_EQ(h.app->game_view()["phase"], "rolling");
    clock.advance(jz::AeroRoomMatch::ROLL_MS);
    // Where the roll leads depends on the dice, so the test waits only for the rolling to be over.
    ASSERT_TRUE(settle([&] { return m.app->game_view()["phase"] != "rolling"; }));

    // Play on until the guest may move a plane, then move one of its legal planes.
    auto may_move = [](const json& view) { return view["phase"] == "choose" && !view["legalPieces"].empty(); };
    // The dice decide when the guest may move, so the loop is bounded: 400 steps of 100 ms give
    // the game 40 seconds of its own time.
    for (int step = 0; step < 400 && !may_move(m.app->game_view()); ++step) {
        // A copy, because the actions below change the app's view. Both conditions then judge the
        // same moment, and at most one action follows.
        const json view = h.app->game_view();
        if (view["phase"] == "roll" && view["canRoll"] == true) owner.aero_action("roll");
        if (may_move(view)) owner.aero_action("move", view["legalPieces"][0]);
        if (m.app->game_view()["phase"] == "roll" && m.app->game_view()["canRoll"] == true) guest.aero_action("roll");
        clock.advance(100);
        pump.for_ms(20);
    }
    // Tells a loop that met its condition from one that ran out of steps.
    ASSERT_TRUE(may_move(m.app->game_view()));
    const json piece = m.app->game_view()["legalPieces"][0];
    EXPECT_EQ(guest.aero_action("move", piece), (json{{"ok", true}, {"pending", true}}));
    // Both sides must show the move before it is compared, and the clock stands still in between,
    // so times inside it agree as well.
    ASSERT_TRUE(settle([&] { return m.app->game_view()["phase"] == "moving" && h.app->game_view()["phase"] == "moving"; }));
    EXPECT_EQ(m.app->game_view()["move"], h.app->game_view()["move"]);

    // The held view ages on this device.
    const json now = guest.aero_view_now();
    // No events are run between the two readings, so no new view can arrive. The difference has to
    // come from the device's own reckoning.
    clock.advance(500);
    const json later = guest.aero_view_now();
    // The remaining time stops at 0: with 300 ms left, 500 ms later it reads 0 and not -200. The
    // template argument is needed because 0 is an int and the other operand is not.
    EXPECT_EQ(later["remainingMs"], std::max<int64_t>(0, now["remainingMs"].get<int64_t>() - 500));
    EXPECT_EQ(later["move"]["ageMs"], now["move"]["ageMs"].get<int64_t>() + 500);
    // Read before the match ends, because the view is empty from then on.
    EXPECT_EQ(rejected_versions, 0);

    // Only the host ends the match; both apps drop it.
    guest.aero_action("end");
    // The refusal is awaited first, so it is clear that the match outlived the guest's attempt.
    ASSERT_TRUE(settle([&] { return m.seen->has("notice:" + JorviZetApp::error_text("forbidden")); }));
    EXPECT_EQ(owner.aero_action("end"), (json{{"ok", true}}));
    ASSERT_TRUE(settle([&] { return m.seen->has("game_ended") && h.seen->has("game_ended"); }));
    for (Device* d : {&h, &m}) {
        EXPECT_TRUE(d->app->game_view().empty());
        EXPECT_EQ(d->app->active_match_id(), "");
        EXPECT_EQ(d->app->snapshot()["gameActive"], false);
    }
}

TEST_F(AppOverWebSocket, IslandPlaysOverTheWireUntilTheHostClosesIt) {
    Device& h = host(23400);
    ASSERT_TRUE(read_bool(h.app->configure({{"game", "monopoly"}}), "ok"));
    Device& m = joined(23400);
    ASSERT_TRUE(settle([&] { return h.app->snapshot()["members"].size() == 2; }));
    ASSERT_TRUE(read_bool(h.app->configure({{"aiCount", 1}}), "ok"));
    ASSERT_TRUE(read_bool(h.app->start_game(), "ok"));
    // The default "" covers an app that holds no view yet; the wait simply goes on.
    auto phase_of = [](Device& d) { return d.app->game_view().value("phase", ""); };
    ASSERT_TRUE(settle([&] { return phase_of(m) == "setup" && phase_of(h) == "setup"; }));
    auto* match = dynamic_cast<jz::IslandMatch*>(h.app->host()->match());
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(m.app->active_match_id(), match->match_id());

    // The host settles the options and both pick a character.
    jz::IslandAppLink owner(*h.app), guest(*m.app);
    // Ten rounds give the match a definite end, which the last part of the test relies on.
    const json options{{"mode", "rounds"}, {"maxRounds", 10}, {"mapId", "kuloo_island"}, {"pacing", "quick"}};
    EXPECT_EQ(owner.island_configure(options), (json{{"ok", true}}));
    EXPECT_EQ(owner.island_begin(), (json{{"ok", true}}));
    ASSERT_TRUE(settle([&] { return phase_of(m) == "characters"; }));
    EXPECT_EQ(guest.island_character(3), (json{{"ok", true}, {"pending", true}}));
    // Index 1 is the guest's seat. Seeing the choice there means that it went to the host and came
    // back.
    ASSERT_TRUE(settle([&] { return m.app->game_view()["players"][1]["character"] == 3; }));
    EXPECT_EQ(owner.island_character(0), (json{{"ok", true}}));
    // Play starts only after both people have chosen.
    ASSERT_TRUE(settle([&] { return phase_of(m) == "roll" && phase_of(h) == "roll"; }));
    EXPECT_EQ(m.app->game_view()["selfSeat"], 1);
    EXPECT_EQ(m.app->game_view()["game"], "monopoly");
    EXPECT_EQ(h.app->game_view()["selfSeat"], 0);

    // The held view ages on this device.
    const json now = guest.island_view_now();
    clock.advance(500);
    const json later = guest.island_view_now();
    EXPECT_EQ(later["remainingMs"], std::max<int64_t>(0, now["remainingMs"].get<int64_t>() - 500));
    // back() on an empty array is undefined, so the test ends here if there are no events.
    ASSERT_FALSE(later["events"].empty());
    EXPECT_EQ(later["events"].back()["ageMs"], now["events"].back()["ageMs"].get<int64_t>() + 500);

    // The host plays its turns until the guest's seat is to roll.
    static const std::map<std::string, std::string> HOST_MOVES{
        {"roll", "roll"}, {"offer", "skip"}, {"end", "end_turn"}, {"service", "leave_service"}, {"debt", "concede"}};
    auto guest_rolls = [&] { return m.app->game_view()["currentSeat"] == 1 && phase_of(m) == "roll"; };
    // At most 2000 steps of 100 ms, or 200 seconds of game time, for the turn to come round to the
    // guest.
    for (int step = 0; step < 2000 && !guest_rolls(); ++step) {
        const json view = h.app->game_view();
        auto move = HOST_MOVES.find(view.value("phase", ""));
        // The map gives the plainest way out of each phase. Phases without an entry, such as
        // moving, pass by the clock alone, and the other seats are left to themselves.
        if (view["currentSeat"] == 0 && move != HOST_MOVES.end()) owner.island_action(move->second);
        clock.advance(100);
        pump.for_ms(2);
    }
    // Without this, a loop that ran out would show up only as a refused roll.
    ASSERT_TRUE(guest_rolls());
    EXPECT_EQ(guest.island_action("roll"), (json{{"ok", true}, {"pending", true}}));
    ASSERT_TRUE(settle([&] { return phase_of(m) == "moving"; }));
    EXPECT_EQ(m.app->game_view()["move"]["seat"], 1);
    // Both apps must draw the same route, so the guest's copy is compared with the host's.
    EXPECT_EQ(m.app->game_view()["move"]["path"], h.app->game_view()["move"]["path"]);

    // The guest leaves and the host's seat is played for: the match plays to its end.
    m.app->leave_room();
    ASSERT_TRUE(settle([&] { return h.app->snapshot()["gameSeats"][1]["kind"] == "ai"; }));
    // The guest's seat passed to the AI when it left; the host's is handed over by hand, because
    // the host has to stay for the match to exist.
    match->hand_over_to_ai(h.app->local_member_id());
    // The match is read directly, so each step needs just one turn of the event loop. The 20000
    // steps of 250 ms bound the loop, and the assertion after it catches a match that did not
    // finish.
    for (int step = 0; step < 20000 && match->phase() != "finished"; ++step) {
        clock.advance(250);
        pump.step();
    }
    ASSERT_EQ(match->phase(), "finished");
    // The match stays in place when it is finished. The host has to end it, and after that the
    // pointer is no longer valid.
    EXPECT_EQ(owner.island_action("end"), (json{{"ok", true}}));
    EXPECT_TRUE(h.seen->has("game_ended"));
    EXPECT_EQ(h.app->host()->match(), nullptr);
    EXPECT_TRUE(h.app->game_view().empty());
    EXPECT_EQ(h.app->active_match_id(), "");
}

}  // namespace
