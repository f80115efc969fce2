// The command road, game views and their ageing, error texts and the developer aids.
#include <regex>

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "CommandResult.h"
#include "Utf8Text.h"
#include "ErrorTexts.h"
#include "I18n.h"
#include "JZSound.h"
#include "FramePump.h"
#include "AeroAppLink.h"
#include "AppRecorder.h"
#include "AppTestParts.h"
#include "IslandAppLink.h"
#include "JorviZetAppLink.h"
#include "FakeSound.h"

namespace {

using jz::json;
using jz::JorviZetApp;
using jz::read_string;
using jz::test::AppRecorder;

const std::string MATCH(24, 'c');

// The timers are chosen for the ageing test: after 500 ms the turn's 300 ms have run out, while
// the bidder's 900 ms have not. The version and match id are parameters because the app decides by
// them whether to take a view.
json island_view(int64_t version, const std::string& match = MATCH) {
    return {{"game", "monopoly"},  {"matchId", match},   {"islandRulesVersion", 5},
            {"version", version},  {"turnId", 7},        {"phase", "roll"},
            {"remainingMs", 300},  {"move", json::object()},
            {"market", {{"auction", {{"bidderRemainingMs", 900}}}}},
            {"events", json::array({{{"kind", "a"}, {"ageMs", 100}}, {{"kind", "b"}, {"ageMs", 0}}})}};
}

// Builds a complete view, because the app checks an aeroplane view before taking it and drops a
// malformed one. self_member goes into seat 0, the seat selfSeat points at; with any id other than
// the local member's the view is refused.
json aero_view(int64_t version, const std::string& self_member, const std::string& match = MATCH) {
    const json pieces = json::array({{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}});
    return {{"game", "aeroplane"},
            {"aeroplaneRulesVersion", 1},
            {"matchId", match},
            {"version", version},
            {"turnId", 9},
            {"roundId", 1},
            {"roundNumber", 1},
            {"phase", "roll"},
            {"pieces", pieces},
            {"players", json::array({{{"kind", "human"}, {"online", true}, {"team", 0}, {"name", "Me"}, {"memberId", self_member}},
                                     {{"kind", "ai"}, {"online", true}, {"team", 2}, {"name", "AI"}, {"memberId", ""}}})},
            {"activeTeams", {0, 2}},
            {"selfSeat", 0},
            {"selfTeam", 0},
            {"currentTeam", 0},
            {"die", 0},
            {"sixes", 0},
            {"winner", -1},
            {"remainingMs", 30000},
            {"rollId", 0},
            {"canRoll", true},
            {"legalPieces", json::array()},
            {"logs", json::array()},
            {"move", json::object()}};
}

// Adds a recorded sound backend and short helpers to ScriptedApp. The tests play the host through
// client->deliver() and read what the app sent from client->sent.
class AppCommands : public jz::test::ScriptedApp {
protected:
    void SetUp() override {
        ScriptedApp::SetUp();
        jz::SoundSetup setup;
        setup.backend = backend;
        // Maps every name to a path without looking at the disk, so sounds resolve without audio
        // files and can be recognised later by their path.
        setup.find_file = [](const QString& relative) { return "/audio/" + relative; };
        setup.mobile = false;
        setup.seed = 3;
        sound = std::make_unique<jz::JZSound>(frames, setup);
    }
    // Error sounds played since the last call (the sound service plays them in the next frame).
    int error_sounds() {
        advance(100);  // beyond the effect's minimum gap
        int count = 0;
        for (auto& [name, player] : backend->players) {
            // Counts by file path over all players, so it does not matter which player the effect
            // was given to.
            for (const auto& play : player->plays) count += play.path.contains("sfx_ui_error");
            // Emptied on each call, so a test can call error_sounds() and ignore the result to
            // discard sounds made during its setup.
            player->plays.clear();
        }
        return count;
    }
    // mark is a client->sent.size() taken earlier, so the result is what was sent after that
    // moment, in order.
    std::vector<json> sent_since(size_t mark) const {
        return std::vector<json>(client->sent.begin() + long(mark), client->sent.end());
    }
    // Plays the host's start of a match. The sequence has to rise from event to event: 2 fits the
    // first one after enter_room(), and a test that adopts a second match passes 3. The game field
    // stays "monopoly" for the aeroplane tests too, where the match id is what the following views
    // are compared with.
    void adopt(const std::string& match, int64_t sequence = 2) {
        client->deliver("GAME_STARTED", {{"game", "monopoly"}, {"matchId", match}, {"seats", json::array()}}, sequence, "evt");
    }
    // Views go out with sequence 0, outside the numbering of events; their own version field gives
    // their order.
    void view(const std::string& type, const json& payload) { client->deliver(type, payload, 0, "view"); }

    std::shared_ptr<jz::test::RecordingBackend> backend = std::make_shared<jz::test::RecordingBackend>();
    std::unique_ptr<jz::JZSound> sound;
};

TEST_F(AppCommands, ImmediateRefusalsSendNothingAndMakeNoSound) {
    start();
    enter_room();
    // An empty match id leaves the app without a match, so even the valid "roll" below is refused.
    adopt("");
    error_sounds();
    const size_t mark = client->sent.size();
    EXPECT_EQ(jz::IslandAppLink(*app).island_action("jump"), jz::command_error("action_not_available"));
    EXPECT_EQ(jz::IslandAppLink(*app).island_action("roll"), jz::command_error("action_not_available"));  // no match adopted
    EXPECT_EQ(jz::IslandAppLink(*app).island_item("use_item", "i1", "self", 0), jz::command_error("action_not_available"));
    EXPECT_EQ(jz::IslandAppLink(*app).island_economy("sell", 3), jz::command_error("action_not_available"));
    EXPECT_EQ(jz::IslandAppLink(*app).island_market("trade_offer", json::object()), jz::command_error("action_not_available"));
    // From here a match is held, so the refusals that follow come from the arguments: an
    // unsuitable purchase is invalid_choice, while an unknown verb such as "juggle" is
    // action_not_available.
    adopt(MATCH, 3);
    EXPECT_EQ(jz::IslandAppLink(*app).island_purchase("coin", "shop"), jz::command_error("invalid_choice"));
    EXPECT_EQ(jz::IslandAppLink(*app).island_purchase("shield", "market"), jz::command_error("invalid_choice"));
    EXPECT_EQ(jz::IslandAppLink(*app).island_item("juggle", "i1", "self", 0), jz::command_error("action_not_available"));
    EXPECT_EQ(jz::AeroAppLink(*app).aero_action("roll"), jz::command_error("action_not_available"));  // no aeroplane view held
    // The local member is a guest in this room, and starting a game is the host's right.
    EXPECT_EQ(app->start_game(), jz::command_error("forbidden"));
    // Nothing but white space is left empty by the cleaning, which counts as no message at all.
    EXPECT_EQ(app->send_chat(" \n\t\r "), jz::command_error("invalid_chat"));
    EXPECT_EQ(app->save_profile(" \t", "C02", ""), jz::command_error("invalid_nickname"));
    EXPECT_TRUE(sent_since(mark).empty());
    // These refusals are returned to the caller only. The next test covers the ones that also make
    // the error sound.
    EXPECT_EQ(error_sounds(), 0);
}

TEST_F(AppCommands, NotInRoomAndOfflineRefuseWithTheErrorSound) {
    start();
    EXPECT_EQ(app->set_ready(true), jz::command_error("not_in_room"));
    EXPECT_EQ(error_sounds(), 1);
    app->join_by_address("192.168.1.8");
    // The connection is open but JOIN_ACCEPTED has not come, so the app does not count as being in
    // a room.
    client->accept();
    EXPECT_EQ(jz::JorviZetAppLink(*app).mj_begin(), jz::command_error("not_in_room"));  // connecting: no room yet
    EXPECT_EQ(error_sounds(), 1);
    // Destroys the first app before start() builds another, so the second half begins without the
    // half-finished join.
    app.reset();
    start();
    enter_room();
    // Cuts the link while the room is still held, which is why the code is "offline" here and not
    // "not_in_room".
    client->end();
    const size_t mark = client->sent.size();
    EXPECT_EQ(app->send_chat("hi"), jz::command_error("offline"));
    EXPECT_EQ(error_sounds(), 1);
    EXPECT_TRUE(sent_since(mark).empty());
}

TEST_F(AppCommands, AHostRefusalBecomesANoticeWithTheErrorSound) {
    start();
    enter_room();
    AppRecorder seen(*app);
    // Discards sounds from entering the room, so the count at the end belongs to the refusal
    // alone.
    error_sounds();
    app->set_ready(true);
    // The result is matched to its command by request id, so the id is read from the message
    // set_ready() has just sent. "round_over" has no text of its own, and the notice therefore
    // shows the general text with the code in brackets.
    client->deliver("COMMAND_RESULT", {{"ok", false}, {"error", "round_over"}}, 1, read_string(client->sent.back(), "requestId"));
    EXPECT_EQ(seen.events, std::vector<std::string>{"notice:操作失败（round_over）"});
    EXPECT_EQ(error_sounds(), 1);
}

TEST_F(AppCommands, ChatLengthCountsCharactersOfTheCleanedLine) {
    start();
    enter_room();
    std::string text;
    // 500 characters are 1500 bytes in UTF-8, so a limit counted in bytes would refuse this line.
    for (int i = 0; i < 500; ++i) text += "字";
    EXPECT_EQ(app->send_chat("\n" + text + "  "), (json{{"ok", true}, {"pending", true}}));
    // Cleaning is used for the length check only; the message leaves with its line break and
    // spaces as typed.
    EXPECT_EQ(client->sent.back()["payload"], (json{{"text", "\n" + text + "  "}, {"kind", "text"}}));
    // 501 characters, one over the limit.
    EXPECT_EQ(app->send_chat(text + "x"), jz::command_error("invalid_chat"));
    EXPECT_TRUE(jz::read_bool(app->send_chat("E03", "sticker"), "ok"));
    EXPECT_EQ(client->sent.back()["payload"]["kind"], "sticker");
}

TEST_F(AppCommands, EveryCommandCarriesARisingRequestId) {
    start();
    enter_room();
    const size_t mark = client->sent.size();
    jz::JorviZetAppLink(*app).mj_discard("101:0");
    jz::JorviZetAppLink(*app).mj_action("peng", json::array({101, 101}));
    jz::JorviZetAppLink(*app).mj_next_round();
    jz::JorviZetAppLink(*app).mj_config({{"variant", "standard"}});
    app->configure({{"capacity", 6}});
    app->kick("m-bbbbbbbbbbbb");
    const std::vector<json> sent = sent_since(mark);
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0]["type"], "MJ_DISCARD");
    // No mahjong view has been taken yet, so there is no decision to refer to and -1 is sent. Once
    // a view with decisionId 12 is held, the discard at the end carries 12.
    EXPECT_EQ(sent[0]["payload"], (json{{"tile", "101:0"}, {"decisionId", -1}}));
    EXPECT_EQ(sent[0]["roomId"], "K7QX");
    EXPECT_EQ(sent[1]["payload"], (json{{"action", "peng"}, {"choice", {101, 101}}, {"decisionId", -1}}));
    EXPECT_EQ(sent[3]["payload"], (json{{"options", {{"variant", "standard"}}}}));
    EXPECT_EQ(sent[4]["payload"], (json{{"capacity", 6}}));
    EXPECT_EQ(sent[5]["payload"], (json{{"memberId", "m-bbbbbbbbbbbb"}}));
    // A counter after "r", then eight hex digits. Only the counter is compared, and it has to be
    // read as a number: as text, "r10" would sort before "r9".
    const std::regex form("^r([0-9]+)-[0-9a-f]{8}$");
    long previous = 0;
    for (const json& message : sent) {
        std::smatch match;
        const std::string id = read_string(message, "requestId");
        ASSERT_TRUE(std::regex_match(id, match, form)) << id;
        // Strictly greater, but not necessarily by one, since enter_room() and other calls may use
        // up numbers too.
        EXPECT_GT(std::stol(match[1]), previous);
        previous = std::stol(match[1]);
    }

    // The held view's decision id.
    view("MJ_VIEW", {{"version", 1}, {"selfSeat", 0}, {"decisionId", 12}});
    jz::JorviZetAppLink(*app).mj_discard("205:1");
    EXPECT_EQ(client->sent.back()["payload"]["decisionId"], 12);
}

TEST_F(AppCommands, IslandAndAeroplaneCommandsCarryTheMatchAndTurn) {
    start();
    enter_room();
    adopt(MATCH);
    const size_t mark = client->sent.size();
    // Sent before any island view is held, so the turn falls back to 1. The commands after the
    // view carry its turnId, 7.
    jz::IslandAppLink(*app).island_action("end");
    view("ISLAND_VIEW", island_view(1));
    jz::IslandAppLink(*app).island_action("end_turn");
    jz::IslandAppLink(*app).island_item("discard_item", "item-3", "self", 1);
    jz::IslandAppLink(*app).island_economy("bank_redeem", 12);
    // A matchId supplied by the caller must not win: the payload checked below holds the adopted
    // match instead of "forged".
    jz::IslandAppLink(*app).island_market("auction_bid", {{"marketId", "m1"}, {"amount", 40}, {"matchId", "forged"}});
    jz::IslandAppLink(*app).island_purchase("build_coupon", "delivery");
    jz::IslandAppLink(*app).island_character(2);
    jz::IslandAppLink(*app).island_configure({{"mode", "rounds"}});
    jz::IslandAppLink(*app).island_begin();
    std::vector<json> sent = sent_since(mark);
    // Stops on a wrong count, since the checks below rely on each call having sent exactly one
    // message, in call order.
    ASSERT_EQ(sent.size(), 9u);
    // The type follows from the action name: "end" becomes ISLAND_END and "bank_redeem" becomes
    // ISLAND_BANK_REDEEM.
    EXPECT_EQ(sent[0]["type"], "ISLAND_END");
    EXPECT_EQ(sent[0]["payload"], (json{{"matchId", MATCH}, {"turnId", 1}}));
    EXPECT_EQ(sent[1]["type"], "ISLAND_END_TURN");
    EXPECT_EQ(sent[1]["payload"], (json{{"matchId", MATCH}, {"turnId", 7}}));
    EXPECT_EQ(sent[2]["type"], "ISLAND_DISCARD_ITEM");
    EXPECT_EQ(sent[2]["payload"],
              (json{{"matchId", MATCH}, {"turnId", 7}, {"itemInstanceId", "item-3"}, {"targetType", "self"}, {"target", 1}}));
    EXPECT_EQ(sent[3]["type"], "ISLAND_BANK_REDEEM");
    EXPECT_EQ(sent[3]["payload"]["propertyIndex"], 12);
    EXPECT_EQ(sent[4]["type"], "ISLAND_AUCTION_BID");
    EXPECT_EQ(sent[4]["payload"], (json{{"matchId", MATCH}, {"turnId", 7}, {"marketId", "m1"}, {"amount", 40}}));
    EXPECT_EQ(sent[5]["type"], "ISLAND_PURCHASE_ITEM");
    EXPECT_EQ(sent[5]["payload"], (json{{"matchId", MATCH}, {"turnId", 7}, {"itemType", "build_coupon"}, {"source", "delivery"}}));
    // Choosing a character, configuring and beginning carry the match but no turn id.
    EXPECT_EQ(sent[6]["payload"], (json{{"matchId", MATCH}, {"character", 2}}));
    EXPECT_EQ(sent[7]["payload"], (json{{"matchId", MATCH}, {"options", {{"mode", "rounds"}}}}));
    EXPECT_EQ(sent[8]["payload"], (json{{"matchId", MATCH}}));

    const std::string aero_match(24, 'd');
    adopt(aero_match, 3);
    view("AERO_VIEW", aero_view(1, app->local_member_id(), aero_match));
    // Aeroplane commands need a held aeroplane view. Without this check, a refused view would
    // surface below as misleading command errors.
    ASSERT_EQ(app->game_view()["game"], "aeroplane");
    const size_t before = client->sent.size();
    // Pieces are numbered 0 to 3, so 4 is out of range; 1.5 is not a whole number, and a move
    // without a piece is refused as well.
    EXPECT_EQ(jz::AeroAppLink(*app).aero_action("move", 4), jz::command_error("invalid_choice"));
    EXPECT_EQ(jz::AeroAppLink(*app).aero_action("move", 1.5), jz::command_error("invalid_choice"));
    EXPECT_EQ(jz::AeroAppLink(*app).aero_action("move"), jz::command_error("invalid_choice"));
    EXPECT_EQ(jz::AeroAppLink(*app).aero_action("fly"), jz::command_error("action_not_available"));
    EXPECT_EQ(client->sent.size(), before);
    // A whole number stored as a double is accepted and must go out as the integer 2.
    EXPECT_TRUE(jz::read_bool(jz::AeroAppLink(*app).aero_action("move", 2.0), "ok"));
    const json move = client->sent.back();
    EXPECT_EQ(move["type"], "AERO_MOVE");
    EXPECT_EQ(move["payload"], (json{{"matchId", aero_match}, {"turnId", 9}, {"piece", 2}}));
    // Checked separately because JSON numbers compare by value: 2.0 equals 2, so the payload
    // comparison above would pass for a double too.
    EXPECT_TRUE(move["payload"]["piece"].is_number_integer());
    jz::AeroAppLink(*app).aero_action("end");
    EXPECT_EQ(client->sent.back()["type"], "AERO_END");
}

TEST_F(AppCommands, ViewsAreTakenInVersionOrder) {
    start();
    enter_room();
    AppRecorder seen(*app);
    // Mahjong: an older view for the same seat is dropped; another seat's or a newer one is taken.
    view("MJ_VIEW", {{"version", 5}, {"selfSeat", 1}});
    view("MJ_VIEW", {{"version", 4}, {"selfSeat", 1}});
    EXPECT_EQ(app->game_view()["version"], 5);
    view("MJ_VIEW", {{"version", 4}, {"selfSeat", 2}});
    EXPECT_EQ(app->game_view()["version"], 4);
    // Three views were delivered and two taken; the dropped one must not announce a change.
    EXPECT_EQ(seen.count("game_view_changed"), 2);

    // Island: adopting the match drops the mahjong view; MJ_VIEW is ignored meanwhile.
    adopt(MATCH);
    EXPECT_TRUE(app->game_view().empty());
    view("MJ_VIEW", {{"version", 9}, {"selfSeat", 1}});
    EXPECT_TRUE(app->game_view().empty());
    // The version would be acceptable, but the match id is not the adopted one.
    view("ISLAND_VIEW", island_view(3, std::string(24, 'e')));  // another match
    EXPECT_TRUE(app->game_view().empty());
    view("ISLAND_VIEW", island_view(3));
    view("ISLAND_VIEW", island_view(2));
    EXPECT_EQ(app->game_view()["version"], 3);
    // An island view with an equal version is still taken, and only a lower one is dropped. The
    // changed turnId shows which of the two version 3 views is held.
    json same = island_view(3);
    same["turnId"] = 8;
    view("ISLAND_VIEW", same);
    EXPECT_EQ(app->game_view()["turnId"], 8);

    // Aeroplane: only strictly newer views of the local member's seat.
    const std::string aero_match(24, 'd');
    adopt(aero_match, 3);
    view("AERO_VIEW", aero_view(2, app->local_member_id(), aero_match));
    EXPECT_EQ(app->game_view()["version"], 2);
    // Unlike the island, an equal version is dropped here, so turnId stays 9 instead of becoming
    // 10.
    json again = aero_view(2, app->local_member_id(), aero_match);
    again["turnId"] = 10;
    view("AERO_VIEW", again);
    EXPECT_EQ(app->game_view()["turnId"], 9);
    // Newer, but seat 0 belongs to another member, so the view is not meant for this player.
    view("AERO_VIEW", aero_view(3, "m-someoneelse", aero_match));
    EXPECT_EQ(app->game_view()["version"], 2);
    json broken = aero_view(4, app->local_member_id(), aero_match);
    // The teams are out of order, which is enough to refuse the whole view.
    broken["activeTeams"] = {2, 0};
    view("AERO_VIEW", broken);
    EXPECT_EQ(app->game_view()["version"], 2);
    // Version 4 again, now well formed. It is taken, so the refused view above did not advance the
    // version that later views are compared with.
    view("AERO_VIEW", aero_view(4, app->local_member_id(), aero_match));
    EXPECT_EQ(app->game_view()["version"], 4);

    client->deliver("GAME_ENDED", {{"matchId", aero_match}}, 4, "evt");
    // The end of the match clears both the view and the match id, so nothing of the finished game
    // remains for the screens.
    EXPECT_TRUE(app->game_view().empty());
    EXPECT_EQ(app->active_match_id(), "");
}

TEST_F(AppCommands, AnIslandViewWithUnplayableRulesEndsTheRoom) {
    start();
    enter_room();
    adopt(MATCH);
    AppRecorder seen(*app);
    json old_rules = island_view(1);
    // The app leaves the room instead of just dropping this view, and the reason reaches the
    // listeners as incompatible_game_rules.
    old_rules["islandRulesVersion"] = 1;
    view("ISLAND_VIEW", old_rules);
    EXPECT_TRUE(seen.has("room_left:incompatible_game_rules"));
    EXPECT_FALSE(app->in_room());
}

TEST_F(AppCommands, ViewsAgeForTheScreens) {
    start();
    enter_room();
    adopt(MATCH);
    view("ISLAND_VIEW", island_view(1));
    clock.advance(500);
    const json now = jz::IslandAppLink(*app).island_view_now();
    // 300 - 500 would be negative; remaining times stop at 0. The bidder's time goes from 900 to
    // 400, and the event ages grow from 100 to 600 and from 0 to 500.
    EXPECT_EQ(now["remainingMs"], 0);
    EXPECT_EQ(now["market"]["auction"]["bidderRemainingMs"], 400);
    EXPECT_EQ(now["events"][0]["ageMs"], 600);
    EXPECT_EQ(now["events"][1]["ageMs"], 500);
    EXPECT_EQ(app->game_view()["remainingMs"], 300);  // the held view itself stays as sent
    // Asking for the game that is not being played gives an empty view, not the island's data.
    EXPECT_TRUE(jz::AeroAppLink(*app).aero_view_now().empty());

    // A re-sent view of a move being shown never lengthens it.
    json moving = island_view(2);
    moving["phase"] = "moving";
    moving["move"] = {{"id", 4}, {"remainingMs", 1200}};
    view("ISLAND_VIEW", moving);
    // The move had 1200 ms, so 500 are left. The next view repeats move 4 with 1200 again, and the
    // shorter local value is kept so that the animation does not start over.
    clock.advance(700);
    moving["version"] = 3;
    view("ISLAND_VIEW", moving);
    EXPECT_EQ(app->game_view()["move"]["remainingMs"], 500);
    moving["version"] = 4;
    // A new move id is a new move, so its full 1200 ms apply.
    moving["move"] = {{"id", 5}, {"remainingMs", 1200}};
    view("ISLAND_VIEW", moving);
    EXPECT_EQ(app->game_view()["move"]["remainingMs"], 1200);

    const std::string aero_match(24, 'd');
    adopt(aero_match, 3);
    json aero = aero_view(1, app->local_member_id(), aero_match);
    aero["phase"] = "moving";
    // The move is filled in completely, from the pieces before it to its result, because the view
    // is checked before it is taken.
    aero["move"] = {{"id", 1},
                    {"before", aero["pieces"]},
                    {"ageMs", 100},
                    {"remainingMs", 300},
                    {"totalMs", 400},
                    {"result",
                     {{"team", 0},
                      {"piece", 0},
                      {"from", -1},
                      {"to", 0},
                      {"route", json::array({0})},
                      {"events", json::array({"launch"})},
                      {"captures", json::array()}}}};
    view("AERO_VIEW", aero);
    // Separates a refused view from wrong ageing in the checks below.
    ASSERT_EQ(app->game_view()["version"], 1);
    clock.advance(250);
    const json aged = jz::AeroAppLink(*app).aero_view_now();
    // 30000 - 250. Within the move, the age rises to 100 + 250 = 350 and the rest falls to 300 -
    // 250 = 50, which still add up to totalMs, 400.
    EXPECT_EQ(aged["remainingMs"], 29750);
    EXPECT_EQ(aged["move"]["ageMs"], 350);
    EXPECT_EQ(aged["move"]["remainingMs"], 50);
    EXPECT_TRUE(jz::IslandAppLink(*app).island_view_now().empty());
}

TEST_F(AppCommands, AfterTheGameEndsOnlyMahjongCommandsAreSentAgain) {
    start();
    enter_room();
    adopt(MATCH);
    view("ISLAND_VIEW", island_view(1));
    // Neither this roll nor the mahjong command after it gets a COMMAND_RESULT, so both are still
    // open when the connection drops.
    jz::IslandAppLink(*app).island_action("roll");
    jz::JorviZetAppLink(*app).mj_end_game();
    client->deliver("GAME_ENDED", {{"matchId", MATCH}}, 3, "evt");
    client->end();
    // Taken after the link has dropped, so the list below holds just what the new connection
    // sends.
    const size_t mark = client->sent.size();
    // Lets the reconnect timer run out; the app then joins again by itself, without a call from
    // the test.
    advance(JorviZetApp::RETRY_INTERVAL_MS);
    client->accept();
    client->deliver("JOIN_ACCEPTED", {{"memberId", "m-aaaaaaaaaaaa"}, {"resumeToken", std::string(32, 'a')}});
    client->deliver("ROOM_STATE", room(), 4, "evt-4");
    std::vector<std::string> types;
    for (const json& message : sent_since(mark)) types.push_back(read_string(message, "type"));
    // The join comes first, then the open mahjong command. The island roll belonged to the match
    // that has ended and is not repeated.
    EXPECT_EQ(types, (std::vector<std::string>{"ROOM_JOIN", "MJ_END"}));
}

TEST_F(AppCommands, SavingTheProfile) {
    start();
    AppRecorder seen(*app);
    // The control character, tab and spaces are all cleaned away, leaving no name. The refusal
    // comes before anything is stored or announced, hence no file and no event.
    EXPECT_EQ(app->save_profile("  \x01\t", "C02", ""), jz::command_error("invalid_nickname"));
    EXPECT_FALSE(std::filesystem::exists(data_dir() / "profile.json"));
    EXPECT_TRUE(seen.events.empty());
    // Outside a room there is nobody to tell, so the result is a plain ok without "pending". The
    // name is stored without its surrounding spaces.
    EXPECT_EQ(app->save_profile("  Neo  ", "C05", ""), jz::command_ok());
    EXPECT_EQ(seen.events, std::vector<std::string>{"profile_changed"});
    EXPECT_EQ(app->profile().nickname, "Neo");
    EXPECT_TRUE(std::filesystem::exists(data_dir() / "profile.json"));

    enter_room();
    // In a room the profile also goes to the host, so the answer is pending. A long name is cut
    // rather than refused: "A very long nick" is exactly 16 characters.
    EXPECT_EQ(app->save_profile("A very long nickname indeed", "C07", "QUJD"), (json{{"ok", true}, {"pending", true}}));
    EXPECT_EQ(client->sent.back()["type"], "PROFILE_UPDATE");
    EXPECT_EQ(client->sent.back()["payload"],
              (json{{"nickname", "A very long nick"}, {"avatar", "C07"}, {"avatarData", "QUJD"}}));
}

TEST(ErrorTexts, EveryCodeHasItsText) {
    const std::vector<std::pair<std::string, std::string>> rows{
        {"incompatible_game_rules", "游戏规则版本不兼容，请所有玩家更新到相同版本后重新加入"},
        {"room_full", "房间已满"},
        {"forbidden", "只有房主可以这样做"},
        {"capacity_below_members", "容量不能小于当前真人数量"},
        {"mahjong_max_four_players", "麻将最多 4 位真人，请减少人数"},
        {"monopoly_max_six_players", "大富翁最多 6 位真人，请减少人数"},
        {"monopoly_need_two_seats", "大富翁至少需要 2 位玩家，可以添加 AI"},
        {"aeroplane_need_two_seats", "飞行棋至少需要 2 位玩家，可以添加 AI"},
        {"aeroplane_max_four_players", "飞行棋最多支持 4 位玩家"},
        {"aeroplane_invalid_player_count", "飞行棋人数请选择 2–4 人"},
        {"aeroplane_players_below_members", "所选人数不能少于房间里的真人数量，请重新选择"},
        {"monopoly_invalid_player_count", "请选择 2–6 人进入大富翁"},
        {"game_capacity_exceeded", "人数超过房间或游戏上限，请调整房间人数上限"},
        {"invalid_ai_seat", "这个座位已变化，请选择当前空位或 AI"},
        {"mahjong_capacity_too_small", "麻将需要 4 席，请将房间人数上限调到至少 4 人"},
        {"character_taken", "这个角色已被伙伴选中，请选择其他角色"},
        {"character_locked", "你已确认角色，请等待其他伙伴"},
        {"monopoly_players_below_members", "所选人数不能少于房间里的真人数量，请重新选择"},
        {"not_enough_players", "人数不足 4 人，请增加 AI"},
        {"game_unavailable", "该游戏即将推出"},
        {"chat_rate_limited", "发送太快了，稍等一下"},
        {"invalid_chat", "消息不能为空"},
        {"invalid_nickname", "请输入昵称"},
        {"room_closed", "房间已关闭"},
        {"room_not_found", "未找到该房间，请确认在同一 Wi-Fi 下，或改用地址加入"},
        {"invalid_address", "地址格式应为 192.168.1.8:8787"},
        {"connect_failed", "连接失败，请确认地址正确且与房主在同一 Wi-Fi / 热点"},
        {"host_start_failed", "无法启动房主服务（端口被占用？）"},
        {"discovery_unavailable", "当前网络不支持附近搜索，请用地址加入"},
        {"offline", "连接中断，正在重连…"},
        {"not_in_room", "当前不在房间中"},
        {"avatar_too_large", "头像图片太大"},
        {"game_in_progress", "牌局进行中，结束后再修改"},
        {"not_your_turn", "还没轮到你"},
        {"stale_action", "操作已过期"},
        {"action_not_available", "当前不能这样操作"},
        {"invalid_choice", "当前不能这样操作"},
        {"already_decided", "已经选择过了"},
        {"tile_not_in_hand", "手里没有这张牌"},
        {"not_seated", "你不在本局牌桌上"},
        {"no_game", "牌局已结束"},
        {"not_started", "正在发牌，请稍候"},
        {"invalid_options", "配置无效"},
        {"round_not_over", "本局还没结束"},
        {"next_round_unavailable", "无法开始下一局"},
        {"round_over", "操作失败（round_over）"},
        {"unknown_command", "操作失败（unknown_command）"},
        {"", "操作失败（）"},
    };
    // Codes without a text of their own, down to the empty code in the last row, give the general
    // text with the code in brackets.
    for (const auto& [code, text] : rows) EXPECT_EQ(JorviZetApp::error_text(code), text) << code;

    // Kept alive to the end of the test, covering both set_locale() calls.
    jz::I18n catalogues;
    ASSERT_TRUE(jz::I18n::set_locale("en"));
    EXPECT_EQ(JorviZetApp::error_text("invalid_address"), "The address should look like 192.168.1.8:8787");
    EXPECT_EQ(JorviZetApp::error_text("round_over"), "Something went wrong (round_over)");
    // A text missing from the English catalogue would still read the same as the Chinese one, so
    // this loop catches any row left untranslated.
    for (const auto& [code, text] : rows) EXPECT_NE(JorviZetApp::error_text(code), text) << code;
    // The locale is shared by the whole process; left in English, it would change the texts later
    // tests expect.
    jz::I18n::set_locale("zh_CN");
}

TEST_F(AppCommands, AScheduledShotSavesTheWindowAndQuits) {
    start();
    // Removed with its contents at the end of the test, so the image has to be read before then.
    QTemporaryDir shots;
    QWidget window;
    window.resize(120, 80);
    window.setStyleSheet("background: #3366cc;");
    window.show();
    const std::string path = shots.filePath("shot.png").toStdString();
    app->schedule_shot(path, 0.05, &window);
    jz::test::FramePump pump(frames);
    // Pumps frames until the app asks to quit, giving up at the 3000 limit. Waiting for the quit
    // rather than for the file also checks the order: the image has to be complete by then.
    ASSERT_TRUE(pump.until([&] { return quits == 1; }, 3000));
    const QImage image(QString::fromStdString(path));
    // A null image means that the file is absent or cannot be read as a picture, and its size
    // would then say nothing.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(120, 80));
}

}  // namespace
