/*
 * Drives a room through its public commands and checks replies, members, AI seats, readiness, chat
 * and snapshots. The fixture owns the clock the room reads, so time moves only when a test changes
 * it. A command carries a key under which its result may be remembered, which is why the helpers
 * take a fresh key for each call and the memo tests write theirs by hand. AI seats are derived
 * from the game, the capacity and the members, and are checked after each change that may move
 * them.
 */
#include "MahjongModule.h"
#include "RoomGames.h"
#include "RoomService.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using jz::json;
using jz::RoomService;

const json OK{{"ok", true}};

json error(const std::string& code) { return {{"ok", false}, {"error", code}}; }

class RoomTest : public ::testing::Test {
protected:
    // The room reads this through the lambda at each call, so adding to it ages the chat rate
    // window at once. It also shows up as joinedAt, while the second clock supplies the chat time.
    int64_t now = 50000;
    RoomService room{{[this] { return now; }, [] { return 1700000000.5; }}, 7, {jz::MahjongModule::rules()},
                  jz::test::game_seatings()};
    int serial = 0;

    // A repeated key would be answered from the memo without running the command, so each helper
    // call needs a new one.
    std::string key() { return "k" + std::to_string(++serial); }
    static std::string id(int n) { return "m-" + std::to_string(n); }

    // A room of the host ("m-0") and `others` joined members "m-1".. .
    void make(int capacity = 4, int others = 0, const std::string& game = "mahjong") {
        // A failed ASSERT leaves only this helper, not the calling test, which then runs on
        // against a half-made room.
        ASSERT_TRUE(room.create(id(0), "Host", capacity, {{"game", game}}).contains("roomId"));
        for (int i = 1; i <= others; ++i) ASSERT_EQ(room.join(id(i), "P" + std::to_string(i), key()), OK);
    }
    json configure(const json& values) { return room.configure(id(0), values, key()); }
    // A null player_count stands for a start without a chosen count; the game's own default
    // seating then applies.
    json start(const json& player_count = nullptr) { return room.start_game(id(0), key(), player_count); }
    void expect_ai(int count, std::vector<int> seats) {
        EXPECT_EQ(room.ai_count(), count);
        EXPECT_EQ(room.ai_seats(), seats);
    }
    // Successful settings changes clear readiness and refused ones keep it, so tests use this to
    // tell whether a configure took effect.
    bool anyone_ready() const {
        for (const json& m : room.members())
            if (m["ready"].get<bool>()) return true;
        return false;
    }
};

// Capacity is clamped to 1..20 rather than refused. The room name is trimmed, a line break inside
// becomes a space and the rest is cut to 24 characters; a name that is not a string falls back to
// one built from the host's name.
TEST_F(RoomTest, CreateClampsCapacityNamesTheRoomAndDrawsACode) {
    struct Case {
        int capacity;
        json options;
        int expected_capacity;
        std::string expected_name;
    } cases[] = {
        {0, json::object(), 1, "Host的房间"},
        {25, json::object(), 20, "Host的房间"},
        {4, {{"roomName", "  周末\n麻将  "}}, 4, "周末 麻将"},
        {4, {{"roomName", std::string(30, 'x')}}, 4, std::string(24, 'x')},
        {4, {{"roomName", 5}}, 4, "Host的房间"},
        {-5, "not a record", 1, "Host的房间"},
    };
    for (const Case& c : cases) {
        // A new room for each case, so that one case's name and members cannot leak into the next.
        RoomService fresh({[] { return int64_t(1); }, [] { return 0.0; }}, 1);
        json snapshot = fresh.create("m-0", "Host", c.capacity, c.options);
        EXPECT_EQ(snapshot["capacity"], c.expected_capacity) << c.options.dump();
        EXPECT_EQ(snapshot["roomName"], c.expected_name) << c.options.dump();
        ASSERT_EQ(snapshot["roomId"].get<std::string>().size(), 4u);
        for (char ch : snapshot["roomId"].get<std::string>())
            EXPECT_NE(RoomService::CODE_CHARS.find(ch), std::string_view::npos);
    }
    RoomService unavailable({[] { return int64_t(1); }, [] { return 0.0; }}, 1);
    // The refusal must come before the host is added, or the room would be left with a member but
    // no game.
    EXPECT_EQ(unavailable.create("m-0", "Host", 4, {{"game", "werewolf"}}), error("game_unavailable"));
    EXPECT_TRUE(unavailable.members().empty());

    // A host name of blanks only is replaced by the default name, and the room name is then built
    // from that default.
    json snapshot = room.create(id(0), " \t", 4, {{"avatar", "C07"}, {"visibleNearby", false}});
    EXPECT_EQ(snapshot["roomName"], "玩家的房间");
    EXPECT_EQ(snapshot["game"], "mahjong");
    EXPECT_EQ(snapshot["visibleNearby"], false);
    EXPECT_EQ(snapshot["rules"]["responseSeconds"], 8);
    EXPECT_EQ(snapshot["rules"]["mahjong"]["variant"], "standard");
    const json& host = snapshot["members"][0];
    EXPECT_EQ(host["host"], true);
    EXPECT_EQ(host["name"], "玩家");
    EXPECT_EQ(host["avatar"], "C07");
    EXPECT_EQ(host["joinedAt"], 50000);
    // Taking a snapshot itself advances the sequence: create returns number 1 and the next call
    // gives 2. Tests that compare two snapshots therefore erase the field first.
    EXPECT_EQ(snapshot["sequence"], 1);
    EXPECT_EQ(room.snapshot()["sequence"], 2);
}

// Members take the seats from 0 up and AI players come after them. Until an AI count is set,
// mahjong fills up to four seats, so one member gets {1, 2, 3} and two get {2, 3}.
TEST_F(RoomTest, AiSeatsFollowMembersAndGame) {
    make();
    expect_ai(3, {1, 2, 3});
    room.join(id(1), "P1", key());
    expect_ai(2, {2, 3});
    room.leave(id(1));
    // Monopoly fills only up to two seats by default: the host alone gets one AI player, and a
    // second member leaves none.
    ASSERT_EQ(configure({{"game", "monopoly"}}), OK);
    expect_ai(1, {1});
    room.join(id(1), "P1", key());
    expect_ai(0, {});
    ASSERT_EQ(configure({{"game", "mahjong"}}), OK);
    expect_ai(2, {2, 3});
    // The count is limited to the free seats: two members of four leave room for 2, so 9 ends as
    // 2. The fraction below is cut, 1.9 to 1.
    ASSERT_EQ(configure({{"aiCount", 9}}), OK);
    expect_ai(2, {2, 3});
    ASSERT_EQ(configure({{"aiCount", 1.9}}), OK);
    expect_ai(1, {2});
    room.leave(id(1));  // a fixed AI count keeps its seat and its count
    expect_ai(1, {2});
    // With capacity 2 seat 2 no longer exists, so the one AI player moves to seat 1, which the
    // departed member left free.
    ASSERT_EQ(configure({{"capacity", 2}}), OK);
    expect_ai(1, {1});
}

// A configure is applied whole or not at all. Cases that pair a bad value with a valid room name
// prove that the name is not stored before the bad value is found.
TEST_F(RoomTest, ConfigureRefusalsChangeNothing) {
    make(4, 1);
    // Readiness is set before the first snapshot so that a refusal that wrongly cleared it would
    // show.
    ASSERT_EQ(room.set_ready(id(1), true, key()), OK);
    json before = room.snapshot();
    // The room has members in seats 0 and 1 and AI in 2 and 3, so no seat is left to add. A
    // removal must name an AI seat, and a null seat counts as a bad request, not as an absent one.
    struct Case {
        json values;
        std::string error;
    } cases[] = {
        {{{"capacity", 1}, {"roomName", "x"}}, "capacity_below_members"},
        {{{"game", "werewolf"}}, "game_unavailable"},
        {{{"game", "chess"}}, "game_unavailable"},
        {{{"addAISeat", 1}, {"roomName", "x"}}, "invalid_ai_seat"},
        {{{"addAISeat", 1}}, "invalid_ai_seat"},  // seat of a member
        {{{"addAISeat", 2}}, "invalid_ai_seat"},  // already an AI seat
        {{{"addAISeat", 4}}, "invalid_ai_seat"},  // beyond the seat limit
        {{{"addAISeat", "3"}}, "invalid_ai_seat"},
        {{{"addAISeat", 2.5}}, "invalid_ai_seat"},
        {{{"addAISeat", -1}}, "invalid_ai_seat"},
        {{{"removeAISeat", 1}}, "invalid_ai_seat"},
        {{{"removeAISeat", nullptr}}, "invalid_ai_seat"},
        {{{"addAISeat", 2}, {"removeAISeat", 3}}, "invalid_ai_seat"},
    };
    for (const Case& c : cases) EXPECT_EQ(configure(c.values), error(c.error)) << c.values.dump();
    json after = room.snapshot();
    // The sequence differs between any two snapshots; the rest must be equal.
    before.erase("sequence");
    after.erase("sequence");
    EXPECT_EQ(after, before);
    EXPECT_TRUE(anyone_ready());
}

// Each accepted change clears the ready flags. The guest is set ready again before each one,
// otherwise the check for nobody ready would pass on the flags cleared earlier.
TEST_F(RoomTest, ConfigureAppliesAndClearsReadiness) {
    make(4, 1);
    room.set_ready(id(1), true, key());
    ASSERT_EQ(configure({{"removeAISeat", 3}}), OK);
    expect_ai(1, {2});
    EXPECT_FALSE(anyone_ready());
    room.set_ready(id(1), true, key());
    // A whole number written as 3.0 is accepted as a seat, unlike 2.5 or the string "3" in the
    // refusal cases.
    ASSERT_EQ(configure({{"addAISeat", 3.0}}), OK);
    expect_ai(2, {2, 3});
    EXPECT_FALSE(anyone_ready());
    room.set_ready(id(1), true, key());
    // Several settings in one call. A turnSeconds of 30.5 is cut to 30, and a responseSeconds of 1
    // leaves the value at 8.
    ASSERT_EQ(configure({{"roomName", " 新名字 "}, {"visibleNearby", false}, {"allowSpectate", true}, {"capacity", 6},
                         {"rules", {{"mahjong", {{"variant", "dongbei"}, {"turnSeconds", 30.5}}}, {"responseSeconds", 1}}}}),
              OK);
    EXPECT_FALSE(anyone_ready());
    EXPECT_EQ(room.room_name(), "新名字");
    EXPECT_FALSE(room.visible_nearby());
    EXPECT_TRUE(room.allow_spectate());
    EXPECT_EQ(room.capacity(), 6);
    EXPECT_EQ(room.rules()["mahjong"]["variant"], "dongbei");
    EXPECT_EQ(room.rules()["mahjong"]["turnSeconds"], 30);
    EXPECT_EQ(room.rules()["responseSeconds"], 8);
    expect_ai(2, {2, 3});  // mahjong seats stay four

    // Values of the wrong kind are ignored as if absent.
    json before = room.snapshot();
    // The reply is OK even when nothing in the payload is usable, including payloads that are no
    // record at all. Only the snapshot comparison below shows that nothing was taken from them.
    for (json values : {json{{"capacity", "x"}}, json{{"aiCount", json::array()}}, json{{"visibleNearby", 3}},
                        json{{"game", 5}}, json{{"roomName", json::object()}}, json{{"rules", {{"mahjong", 1}}}},
                        json{{"rules", "x"}}, json{{"allowSpectate", "yes"}}, json::array({1}), json("capacity"),
                        json(nullptr)})
        EXPECT_EQ(configure(values), OK) << values.dump();
    json after = room.snapshot();
    before.erase("sequence");
    after.erase("sequence");
    EXPECT_EQ(after, before);
    // Far beyond the range of int, so the value has to be limited before it is converted. The high
    // end becomes 20; the low end falls below the two members and is refused.
    EXPECT_EQ(configure({{"capacity", 1e300}}), OK);
    EXPECT_EQ(room.capacity(), 20);
    EXPECT_EQ(configure({{"capacity", -1e300}}), error("capacity_below_members"));
}

// Configure, kick, close and start belong to the host. The host cannot be the target of a kick,
// and an unknown sender gets a different error depending on the command.
TEST_F(RoomTest, PermissionsAndMembership) {
    make(4, 1);
    const std::string guest = id(1);
    EXPECT_EQ(room.configure(guest, {{"capacity", 3}}, key()), error("forbidden"));
    EXPECT_EQ(room.kick(guest, id(0), key()), error("forbidden"));
    EXPECT_EQ(room.close_room(guest, key()), error("forbidden"));
    EXPECT_EQ(room.start_game(guest, key()), error("forbidden"));
    EXPECT_EQ(room.kick(id(0), id(0), key()), error("invalid_target"));
    EXPECT_EQ(room.kick(id(0), "m-none", key()), error("invalid_target"));
    EXPECT_EQ(room.set_ready("m-none", true, key()), error("not_member"));
    EXPECT_EQ(room.update_profile("m-none", {{"nickname", "x"}}, key()), error("not_member"));
    EXPECT_EQ(room.chat("m-none", "hi", key()), error("invalid_chat"));
    EXPECT_FALSE(room.closed());

    EXPECT_EQ(room.kick(id(0), guest, key()), OK);
    EXPECT_EQ(room.member(guest), nullptr);
    // The kicked guest's seat goes back to the AI players, because no AI count has been fixed
    // here.
    expect_ai(3, {1, 2, 3});
    EXPECT_EQ(room.close_room(id(0), key()), OK);
    EXPECT_TRUE(room.closed());
    EXPECT_EQ(room.join(id(5), "P5", key()), error("room_closed"));
}

// An offline member still holds a place, so a stranger is turned away from a room of two. The same
// id joining again skips the capacity check, goes online and keeps its first name instead of
// "Other".
TEST_F(RoomTest, JoinsFillTheRoomAndRejoinsMarkOnline) {
    make(2, 1);
    room.set_online(id(1), false);
    EXPECT_EQ(room.join(id(2), "P2", key()), error("room_full"));
    EXPECT_EQ(room.join(id(1), "Other", key()), OK);
    EXPECT_EQ((*room.member(id(1)))["online"], true);
    EXPECT_EQ((*room.member(id(1)))["name"], "P1");
    EXPECT_EQ(room.members().size(), 2u);

    RoomService big({[] { return int64_t(9); }, [] { return 0.0; }}, 1);
    big.create("m-0", "Host", 4);
    // Bad profile values do not stop a join: a name that is blank once cleaned, an unknown avatar
    // and picture data that is not a string each get their default.
    ASSERT_EQ(big.join("m-1", "\u2028 \t", "j1", {{"avatar", "C99"}, {"avatarData", 5}}), OK);
    ASSERT_EQ(big.join("m-2", "Ann", "j2", {{"avatar", "C24"}, {"avatarData", "QUJD"}}), OK);
    ASSERT_EQ(big.join("m-3", "Bob", "j3", "junk"), OK);
    EXPECT_EQ((*big.member("m-1"))["name"], "玩家");
    EXPECT_EQ((*big.member("m-1"))["avatar"], "C01");
    EXPECT_EQ((*big.member("m-1"))["avatarData"], "");
    EXPECT_EQ((*big.member("m-2"))["avatar"], "C24");
    EXPECT_EQ((*big.member("m-2"))["avatarData"], "QUJD");
    EXPECT_EQ((*big.member("m-2"))["ready"], false);
    EXPECT_EQ(big.members()[3]["id"], "m-3");
}

// The cases run in order on one guest, so each expectation builds on the state the case before
// left; reordering them breaks the table. A picture of 96000 characters is the largest accepted. A
// successful update without avatarData clears the picture, while a refused one keeps all three
// fields.
TEST_F(RoomTest, ProfileUpdates) {
    make(4, 1);
    const std::string guest = id(1);
    struct Case {
        json values;
        json result;
        std::string name, avatar, data;
    } cases[] = {
        {{{"nickname", " Ann "}, {"avatar", "C05"}, {"avatarData", std::string(96000, 'A')}}, OK, "Ann", "C05",
         std::string(96000, 'A')},
        {{{"avatarData", std::string(96001, 'A')}}, error("avatar_too_large"), "Ann", "C05", std::string(96000, 'A')},
        {{{"avatar", "C77"}}, OK, "Ann", "C01", ""},
        {{{"nickname", " \n "}}, error("invalid_nickname"), "Ann", "C01", ""},
        {{{"nickname", 5}, {"avatar", "C02"}, {"avatarData", "QUJD"}}, OK, "Ann", "C02", "QUJD"},
        {"not a record", OK, "Ann", "C02", ""},
    };
    for (const Case& c : cases) {
        // The dump is cut to 80 characters because some payloads hold a picture of about 96000.
        EXPECT_EQ(room.update_profile(guest, c.values, key()), c.result) << c.values.dump().substr(0, 80);
        const json& m = *room.member(guest);
        EXPECT_EQ(m["name"], c.name);
        EXPECT_EQ(m["avatar"], c.avatar);
        EXPECT_EQ(m["avatarData"], c.data);
    }
}

// One row of the start table. The player count is kept as JSON so that rows can pass null, a
// fraction or a string as a client might send them.
struct StartCase {
    std::string game;
    int capacity;
    int members;  // the host included
    json values;  // configured before the start
    json player_count;
    json result;
    int ai_count;  // after the start; -1: not checked
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one from RoomTest.
class StartTest : public RoomTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartTest, ChecksOfEachGame) {
    const StartCase& c = GetParam();
    // The row counts the host, make() does not.
    make(c.capacity, c.members - 1, c.game);
    if (!c.values.empty()) ASSERT_EQ(configure(c.values), OK);
    EXPECT_EQ(start(c.player_count), c.result);
    if (c.ai_count >= 0) EXPECT_EQ(room.ai_count(), c.ai_count);
}

// Monopoly allows up to six players and aeroplane four, and a count beyond that is an invalid
// count. One within it but above the capacity gives game_capacity_exceeded: monopoly asked for 4
// with capacity 3. An accepted count sets the AI players to the count less the members, 6 - 1 = 5,
// while a refused start leaves them as they were. Mahjong ignores the count and needs four players
// in all: two members and one AI are too few.
INSTANTIATE_TEST_SUITE_P(
    Games, StartTest,
    ::testing::Values(
        StartCase{"mahjong", 4, 1, {}, nullptr, OK, 3},
        StartCase{"mahjong", 5, 5, {}, nullptr, error("mahjong_max_four_players"), 0},
        StartCase{"mahjong", 3, 1, {}, nullptr, error("mahjong_capacity_too_small"), 2},
        StartCase{"mahjong", 4, 2, {{"aiCount", 1}}, nullptr, error("not_enough_players"), 1},
        StartCase{"mahjong", 4, 2, {{"aiCount", 1}}, 4, error("not_enough_players"), 1},  // no player count read
        StartCase{"monopoly", 8, 7, {}, nullptr, error("monopoly_max_six_players"), -1},
        StartCase{"monopoly", 8, 1, {}, 7, error("monopoly_invalid_player_count"), 1},
        StartCase{"monopoly", 8, 1, {}, 2.5, error("monopoly_invalid_player_count"), 1},
        StartCase{"monopoly", 8, 1, {}, "6", error("monopoly_invalid_player_count"), 1},
        StartCase{"monopoly", 8, 3, {}, 2, error("monopoly_players_below_members"), 0},
        StartCase{"monopoly", 3, 1, {}, 4, error("game_capacity_exceeded"), 1},
        StartCase{"monopoly", 8, 1, {}, 6, OK, 5},
        StartCase{"monopoly", 8, 1, {}, 6.0, OK, 5},
        StartCase{"monopoly", 8, 1, {}, nullptr, OK, 1},
        StartCase{"monopoly", 1, 1, {}, nullptr, error("monopoly_need_two_seats"), 0},
        StartCase{"aeroplane", 5, 5, {}, nullptr, error("aeroplane_max_four_players"), -1},
        StartCase{"aeroplane", 4, 2, {}, 2.5, error("aeroplane_invalid_player_count"), 2},
        StartCase{"aeroplane", 4, 2, {}, 5, error("aeroplane_invalid_player_count"), 2},
        StartCase{"aeroplane", 4, 3, {}, 2, error("aeroplane_players_below_members"), 1},
        StartCase{"aeroplane", 2, 1, {}, 3, error("game_capacity_exceeded"), 1},
        StartCase{"aeroplane", 4, 2, {}, 3, OK, 1},
        StartCase{"aeroplane", 1, 1, {}, nullptr, error("aeroplane_need_two_seats"), 0}));

TEST_F(RoomTest, StartWithAPlayerCountFixesTheAiSeats) {
    make(8, 0, "monopoly");
    // The count covers members and AI together: 6 less the host gives five AI seats, and after the
    // join below 6 - 2 = 4.
    ASSERT_EQ(start(6), OK);
    expect_ai(5, {1, 2, 3, 4, 5});
    room.join(id(1), "P1", key());  // the count stays fixed: one seat fewer for AI
    expect_ai(4, {2, 3, 4, 5});
}

// A key that has been answered returns its stored result and the command does not run again,
// whatever the new arguments are. Here the second call asks for not ready, gets OK, and the guest
// stays ready.
TEST_F(RoomTest, MemoAnswersRepeatsWithTheFirstResult) {
    make(2, 1);
    EXPECT_EQ(room.set_ready(id(1), true, "m-1:r1"), OK);
    EXPECT_EQ(room.set_ready(id(1), false, "m-1:r1"), OK);
    EXPECT_EQ((*room.member(id(1)))["ready"], true);
    ASSERT_NE(room.processed("m-1:r1"), nullptr);
    EXPECT_EQ(room.processed("m-1:r2"), nullptr);

    EXPECT_EQ(room.configure(id(0), {{"aiCount", 0}}, "m-0:r1"), OK);
    EXPECT_EQ(room.configure(id(0), {{"capacity", 4}, {"aiCount", 2}}, "m-0:r2"), OK);
    // Run again, this would drop the two AI players set by r2; the memo keeps a late repeat from
    // undoing a newer change.
    EXPECT_EQ(room.configure(id(0), {{"aiCount", 0}}, "m-0:r1"), OK);
    expect_ai(2, {2, 3});

    // A refusal is remembered even after the room has changed.
    EXPECT_EQ(room.join(id(7), "P7", "join:1"), OK);
    EXPECT_EQ(room.join(id(8), "P8", "join:2"), OK);
    EXPECT_EQ(room.join(id(9), "P9", "join:3"), error("room_full"));
    room.leave(id(8));
    // A place is free by now, but the key still carries its first refusal. The same person needs a
    // new key to get in.
    EXPECT_EQ(room.join(id(9), "P9", "join:3"), error("room_full"));
    EXPECT_EQ(room.member(id(9)), nullptr);

    // The start memo is read only after the host and availability checks.
    EXPECT_EQ(room.start_game(id(1), "m-0:s"), error("forbidden"));
    // The guest's refusal was stored under this key, so the host passes the host check and is then
    // handed that stored answer. The start with a new key succeeds.
    EXPECT_EQ(room.start_game(id(0), "m-0:s"), error("forbidden"));
    EXPECT_EQ(room.start_game(id(0), "m-0:t"), OK);
    // Three members without AI are too few for mahjong, so the OK of the repeated start can only
    // come from the memo.
    room.configure(id(0), {{"aiCount", 0}}, "m-0:r3");
    EXPECT_EQ(room.start_game(id(0), "m-0:t"), OK);
}

// The limit of 500 characters applies after trimming, which is why 502 raw characters pass when
// two of them are outer blanks. Inside the text a line break becomes a space and U+2028 is
// dropped. Stickers are checked against the known ones, and an unknown kind is stored as text.
TEST_F(RoomTest, ChatCleaningLimitsAndRate) {
    make(4, 1);
    const std::string guest = id(1);
    struct Case {
        std::string text, kind;
        json result;
        std::string stored;
    } cases[] = {
        {std::string(500, 'x'), "text", OK, std::string(500, 'x')},
        {std::string(501, 'x'), "text", error("invalid_chat"), ""},
        {" " + std::string(500, 'x') + "\t", "text", OK, std::string(500, 'x')},
        {"  \n\t ", "text", error("invalid_chat"), ""},
        {"一\n二\u2028三", "text", OK, "一 二三"},
        {"E16", "sticker", OK, "E16"},
        {"E17", "sticker", error("invalid_chat"), ""},
        {"hi", "weird", OK, "hi"},
    };
    for (const Case& c : cases) {
        // Spaces the messages out so that the rate limit of five in 3000 ms does not refuse a case
        // meant to test the text.
        now += 1000;
        json result = room.chat(guest, c.text, key(), c.kind);
        EXPECT_EQ(result["ok"], c.result["ok"]) << c.text.substr(0, 20);
        // A refusal is compared whole. An accepted reply also carries the stored chat, so its
        // fields are checked one by one.
        if (c.result["ok"] == false) {
            EXPECT_EQ(result, c.result);
            continue;
        }
        EXPECT_EQ(result["chat"]["text"], c.stored);
        EXPECT_EQ(result["chat"]["kind"], c.kind == "sticker" ? "sticker" : "text");
        EXPECT_EQ(result["chat"]["sender"], guest);
        EXPECT_EQ(result["chat"]["time"], 1700000000.5);
    }

    // Moves past the messages of the table so that the guest starts with an empty rate window.
    now += 10000;
    for (int i = 0; i < 5; ++i) ASSERT_EQ(room.chat(guest, "x", key())["ok"], true);
    EXPECT_EQ(room.chat(guest, "x", "m-1:late"), error("chat_rate_limited"));
    // A rate refusal is not remembered, unlike a full room: the same key must work once the window
    // has passed.
    EXPECT_EQ(room.processed("m-1:late"), nullptr);
    EXPECT_EQ(room.chat(id(0), "host", key())["ok"], true);  // the limit is per member
    now += 2999;
    EXPECT_EQ(room.chat(guest, "x", "m-1:late"), error("chat_rate_limited"));
    // The five messages share one time stamp. At 2999 ms they all still count, at exactly 3000 ms
    // they have expired.
    now += 1;
    EXPECT_EQ(room.chat(guest, "x", "m-1:late")["ok"], true);
}

TEST_F(RoomTest, ChatKeepsTwoHundredAndSnapshotsCarryFifty) {
    make();
    for (int i = 0; i < 201; ++i) {
        // Without this step the sixth message would hit the rate limit.
        now += 1000;
        ASSERT_EQ(room.chat(id(0), "m" + std::to_string(i + 1), key())["chat"]["id"], i + 1);
    }
    ASSERT_EQ(room.chats().size(), 200u);
    EXPECT_EQ(room.chats().front()["id"], 2);
    json chats = room.snapshot()["chats"];
    ASSERT_EQ(chats.size(), 50u);
    // The newest 50 of 201 are 152 to 201, since 201 - 50 + 1 = 152. The room itself has dropped
    // only id 1.
    EXPECT_EQ(chats.front()["id"], 152);
    EXPECT_EQ(chats.back()["id"], 201);
    // The two snapshots are the one create returned and the one taken above for the chats.
    EXPECT_EQ(room.sequence(), 201 + 2);  // accepted chats and snapshots
}

TEST_F(RoomTest, SnapshotCanLeaveOutChatsAndPictures) {
    make();
    ASSERT_EQ(room.update_profile(id(0), {{"nickname", "Host"}, {"avatarData", "QUJD"}}, key()), OK);
    now += 1000;
    ASSERT_EQ(room.chat(id(0), "hello", key())["ok"], true);
    json full = room.snapshot();
    json bare = room.snapshot(false, false);
    EXPECT_EQ(full["members"][0]["avatarData"], "QUJD");
    EXPECT_FALSE(bare.contains("chats"));
    EXPECT_FALSE(bare["members"][0].contains("avatarData"));
    // A reduced snapshot advances the sequence just like a full one.
    EXPECT_EQ(bare["sequence"], full["sequence"].get<int64_t>() + 1);
    full.erase("chats");
    full.erase("sequence");
    bare.erase("sequence");
    full["members"][0].erase("avatarData");
    // With chats, pictures and sequence taken out of the full snapshot the two must match, so the
    // flags may not drop anything else.
    EXPECT_EQ(full, bare);
}

// Each member keeps the latest 256 results: after r0 to r999 the oldest left is r744, as 1000 -
// 256 = 744. The last call, with i = 999, set not ready.
TEST_F(RoomTest, MemoIsBoundedPerMemberAndForFormerMembers) {
    make(2, 1);
    for (int i = 0; i < 1000; ++i) room.set_ready(id(1), i % 2 == 0, "m-1:r" + std::to_string(i));
    EXPECT_EQ(room.processed("m-1:r0"), nullptr);
    EXPECT_EQ(room.processed("m-1:r743"), nullptr);
    EXPECT_NE(room.processed("m-1:r744"), nullptr);
    EXPECT_NE(room.processed("m-1:r999"), nullptr);
    EXPECT_EQ(room.set_ready(id(1), true, "m-1:r999"), OK);
    EXPECT_EQ((*room.member(id(1)))["ready"], false);  // remembered: nothing done again

    room.set_ready(id(0), true, "m-0:mine");
    // The room is full, so these joins are refused and the ids never become members. Their results
    // are bounded as well, and the flood must not push out what the two members have stored.
    for (int i = 0; i < 500; ++i) room.join("m-x" + std::to_string(i), "X", "join:" + std::to_string(i));
    EXPECT_EQ(room.processed("join:0"), nullptr);
    EXPECT_NE(room.processed("join:499"), nullptr);
    EXPECT_NE(room.processed("m-0:mine"), nullptr);
    EXPECT_NE(room.processed("m-1:r999"), nullptr);
}

}  // namespace
