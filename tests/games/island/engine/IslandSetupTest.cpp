/*
 * Drives a match from room setup through options and character choice to the first roll, and
 * checks what each step accepts, refuses and records. Most cases share a fixture that leaves two
 * humans and two AI seats in the setup phase; configure, begin and choose then send the room's
 * messages through the match's command entry. The version serves as the witness: a refusal or a
 * repeated request must leave it alone. The last cases build matches without the fixture, to cover
 * an unreadable board layout and the room factory.
 */
#include <cstdlib>
#include <filesystem>

#include "IslandMatchFixture.h"
#include "CommandResult.h"
#include "IslandOptions.h"

namespace {

using island_test::IslandMatchTest;
using jz::json;

using island_test::OK;
using island_test::error;

// Seats 0 and 1 are the humans m0 and m1, seats 2 and 3 the AIs. Cases that need another line-up
// call start again, which sets the same match up anew.
class IslandSetup : public IslandMatchTest {
protected:
    void SetUp() override { start(2, 2, false); }
    // The request id defaults to a fixed "c1". Once an id has been accepted, sending it again
    // returns the remembered answer without applying the options, so a case that configures more
    // than once has to pass its own ids.
    json configure(json options, const std::string& request = "c1", const std::string& id = ID) {
        return match.command(member(0), "ISLAND_CONFIGURE", {{"matchId", id}, {"options", std::move(options)}}, request, now);
    }
    json begin(const std::string& request = "b1", const std::string& id = ID) {
        return match.command(member(0), "ISLAND_BEGIN", {{"matchId", id}}, request, now);
    }
    // A negative seat sends from "stranger", a member with no seat. An empty request gets a fresh
    // id from the counter, so the call is judged on its merits; a named id lets a case send the
    // same request twice.
    json choose(int seat, json character, const std::string& request = "", const std::string& id = ID) {
        return match.command(seat >= 0 ? member(seat) : "stranger", "ISLAND_CHARACTER",
                             {{"matchId", id}, {"character", std::move(character)}},
                             request.empty() ? "k" + std::to_string(++requests) : request, now);
    }
    static json rounds(const char* ruleset, int max_rounds = 20) {
        return {{"mode", "rounds"}, {"maxRounds", max_rounds}, {"mapId", "kuloo_island"}, {"ruleset", ruleset}};
    }
};

TEST_F(IslandSetup, RoomStartWaitsForOptionsWithOpeningBackpacks) {
    EXPECT_EQ(match.phase(), "setup");
    EXPECT_EQ(match.version(), 1);
    EXPECT_EQ(st().options, jz::IslandOptions::defaults());
    EXPECT_EQ(st().deadline_ms, 0);
    ASSERT_EQ(match.feed().lines().size(), 1u);
    EXPECT_EQ(line(), "请选择地图与玩法，确认后选择角色。");
    EXPECT_TRUE(match.feed().events().empty());
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(player(seat)["cash"], 1500);
        EXPECT_EQ(player(seat)["character"], -1);
        EXPECT_EQ(player(seat)["position"], 0);
        EXPECT_EQ(player(seat)["personalTurn"], 0);
        // Item ids run on across the seats, two per seat: seat 0 holds item-1 and item-2, seat 3
        // holds item-7 and item-8.
        EXPECT_EQ(player(seat)["inventory"],
                  (json{{{"id", "item-" + std::to_string(2 * seat + 1)}, {"type", "remote_dice"}},
                        {{"id", "item-" + std::to_string(2 * seat + 2)}, {"type", "rent_waiver"}}}));
    }
    EXPECT_EQ(match.seat_of("m1"), 1);
    EXPECT_EQ(match.seat_of(""), -1);
    EXPECT_EQ(match.seat_of("stranger"), -1);
}

TEST_F(IslandSetup, QuickStartPlaysAtOnceWithCharactersAndWelcome) {
    start(2, 2, true);
    EXPECT_EQ(match.phase(), "roll");
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(player(seat)["character"], seat);
    EXPECT_EQ(player(2)["name"], "薄荷花匠");
    EXPECT_EQ(player(3)["name"], "酷噜发明家");
    EXPECT_EQ(player(1)["name"], "玩家1");
    EXPECT_EQ(player(0)["personalTurn"], 1);
    EXPECT_EQ(line(), "欢迎来到酷噜海岛！不限时自由经营，提前结束按排行榜结算。");
    EXPECT_EQ(event_types(), (std::vector<std::string>{"turn"}));
    EXPECT_EQ(st().deadline_ms, now + 45000);
}

TEST_F(IslandSetup, RuleSetSwitchRebuildsServiceCells) {
    const int versions[] = {2, 3, 4, 5};
    const char* sets[] = {"p1", "p2", "p3", "all"};
    for (int i = 0; i < 4; ++i) {
        // Each set needs its own request id, or the second call would be answered from the memo
        // and the rules version would stay at 2.
        ASSERT_EQ(configure(rounds(sets[i]), std::string("v") + sets[i]), OK);
        EXPECT_EQ(match.rules_version(), versions[i]);
    }
    EXPECT_EQ(cell(12)["kind"], "bank");
    EXPECT_EQ(cell(12)["name"], "海岛银行");
    EXPECT_EQ(cell(14)["kind"], "ferry");
    EXPECT_EQ(cell(26)["kind"], "ferry");
    EXPECT_EQ(cell(26)["name"], "环岛码头");
    ASSERT_EQ(configure(rounds("p1"), "back"), OK);
    EXPECT_NE(cell(12)["kind"], "bank");
    EXPECT_NE(cell(14)["kind"], "ferry");
    cell(3)["owner"] = 1;  // a mark that a rebuild would wipe
    // The rule set stays p1 and just the pacing changes, so the board must not be rebuilt: the
    // owner put on cell 3 survives while the new option is stored.
    json quick = rounds("p1");
    quick["pacing"] = "quick";
    ASSERT_EQ(configure(quick, "pace"), OK);
    EXPECT_EQ(cell(3)["owner"], 1);
    EXPECT_EQ(st().options["pacing"], "quick");
}

TEST_F(IslandSetup, ConfigureChecksInOrderAndStoresNothingOnRefusal) {
    EXPECT_EQ(configure(rounds("p2"), "c1", "another"), error("stale_action"));
    // The four refusals share the id "bad" on purpose. Since a refused id is not remembered, the
    // same id can still carry the sound options that follow.
    for (const json& bad : {json(), json(3), rounds("p9"), json{{"mode", "rounds"}}}) {
        const int64_t version = match.version();
        EXPECT_EQ(configure(bad, "bad"), error("invalid_options")) << bad.dump();
        EXPECT_EQ(match.version(), version);
    }
    EXPECT_EQ(st().options, jz::IslandOptions::defaults());
    EXPECT_EQ(configure(rounds("p2"), "bad"), OK) << "a refused request id stays free";
    const int64_t version = match.version();
    EXPECT_EQ(configure(rounds("p3"), "bad"), OK) << "a repeat answers from the memo";
    EXPECT_EQ(match.version(), version);
    EXPECT_EQ(st().options["ruleset"], "p2");
    ASSERT_EQ(begin(), OK);
    EXPECT_EQ(configure(rounds("p3"), "late"), error("game_in_progress"));
    // The game has left setup, yet the repeat of "bad" still gets OK: the memo is consulted before
    // the phase. The version has risen by one since it was read, which is the step made by begin
    // alone.
    EXPECT_EQ(configure(rounds("p3"), "bad"), OK);
    EXPECT_EQ(match.version(), version + 1);
}

TEST_F(IslandSetup, BeginCharactersWelcomesWithTheChosenOptions) {
    ASSERT_EQ(configure(rounds("all")), OK);
    EXPECT_EQ(begin("b1", "another"), error("stale_action"));
    ASSERT_EQ(begin(), OK);
    EXPECT_EQ(match.phase(), "characters");
    EXPECT_EQ(st().deadline_ms, now + 45000);
    EXPECT_EQ(line(), "欢迎来到酷噜海岛！20 轮后比拼净资产。");
    const int64_t version = match.version();
    // The same id "b1" is a repeat and returns OK, while the new id "b2" is judged afresh and
    // refused because the characters step has already begun. Neither moves the version.
    EXPECT_EQ(begin(), OK);
    EXPECT_EQ(begin("b2"), error("action_not_available"));
    EXPECT_EQ(match.version(), version);
    EXPECT_TRUE(match.has_end_request("e1") == false);
    match.record_end_request("e1");
    EXPECT_TRUE(match.has_end_request("e1"));
}

TEST_F(IslandSetup, ChooseCharacterRefusals) {
    EXPECT_EQ(choose(0, 1), error("action_not_available"));
    ASSERT_EQ(begin(), OK);
    EXPECT_EQ(choose(0, 1, "", "another"), error("stale_action"));
    EXPECT_EQ(choose(-1, 1), error("not_seated"));
    // AI seats store an empty member id, so a plain comparison with "" would find seat 2 and let a
    // caller choose for it.
    EXPECT_EQ(match.choose_character("", 1, ID, "x", now), error("not_seated")) << "an AI seat's empty member id";
    int64_t version = match.version();
    // The values cover the first number past the range, a negative, a fraction, wrong types, and a
    // double far too large for an integer. A whole double within the range, 5.0, is accepted
    // further down.
    for (const json& bad : {json(6.0), json(-1), json(2.5), json("2"), json(true), json(), json::array({1}), json(1e300)})
        EXPECT_EQ(choose(0, bad), error("invalid_choice")) << bad.dump();
    EXPECT_EQ(match.version(), version);
    ASSERT_EQ(choose(0, 5.0, "pick"), OK);
    EXPECT_EQ(player(0)["character"], 5);
    version = match.version();
    EXPECT_EQ(choose(0, 3, "pick"), OK) << "a repeat";
    EXPECT_EQ(match.version(), version);
    EXPECT_EQ(choose(0, 3), error("character_locked"));
    // Character 5 belongs to seat 0 by now, so seat 1 gets a different error from seat 0, whose
    // own choice is already fixed.
    EXPECT_EQ(choose(1, 5), error("character_taken"));
    EXPECT_EQ(match.version(), version);
}

TEST_F(IslandSetup, CharacterStepEndsWhenEveryHumanHasOne) {
    ASSERT_EQ(begin(), OK);
    ASSERT_EQ(choose(1, 0), OK);
    EXPECT_EQ(match.phase(), "characters");
    ASSERT_EQ(choose(0, 2), OK);
    EXPECT_EQ(match.phase(), "roll");
    // The AI seats take the lowest free characters in seat order. With 0 and 2 gone to the humans,
    // seat 2 gets 1 and seat 3 gets 3. AI seats also take the character's name, while humans keep
    // their own.
    EXPECT_EQ(player(2)["character"], 1);
    EXPECT_EQ(player(3)["character"], 3);
    EXPECT_EQ(player(2)["name"], "深蓝潜航员");
    EXPECT_EQ(player(3)["name"], "酷噜发明家");
    EXPECT_EQ(player(0)["name"], "玩家0");
    EXPECT_EQ(player(0)["personalTurn"], 1);
    EXPECT_EQ(event_types(), (std::vector<std::string>{"turn"}));
}

TEST_F(IslandSetup, OfflineHumansGetACharacterAtTheNextFrameOnlineOnesAtTheDeadline) {
    ASSERT_EQ(begin(), OK);
    const int64_t began = now;
    int64_t version = match.version();
    match.advance(now + 10);
    EXPECT_EQ(match.version(), version) << "nothing assigned, nothing emitted";
    match.set_online("m1", false);
    // Read again after set_online, so that the +1 below counts just the frame that assigns the
    // character.
    version = match.version();
    match.advance(now + 20);
    EXPECT_EQ(player(1)["character"], 0);
    EXPECT_EQ(match.phase(), "characters");
    EXPECT_EQ(match.version(), version + 1);
    // The deadline is inclusive and counts from the start of the step: at 44999 ms the online
    // human is still choosing, at 45000 ms they are given character 1, the lowest one left.
    match.advance(began + 44999);
    EXPECT_EQ(player(0)["character"], -1);
    match.advance(began + 45000);
    EXPECT_EQ(player(0)["character"], 1);
    EXPECT_EQ(match.phase(), "roll");
}

TEST_F(IslandSetup, HandOverOfTheLastChoosingHumanCompletesTheStep) {
    ASSERT_EQ(begin(), OK);
    ASSERT_EQ(choose(0, 4), OK);
    // Seat 0 has chosen, so m1 is the last human the step waits for. Turning that seat into an AI
    // must finish the step at once, without waiting for a frame or the deadline.
    match.hand_over_to_ai("m1");
    EXPECT_EQ(match.phase(), "roll");
    EXPECT_EQ(player(1)["kind"], "ai");
    EXPECT_EQ(player(1)["memberId"], "");
    EXPECT_EQ(player(1)["name"], "珊瑚船长");
    EXPECT_EQ(match.seat_of("m1"), -1);
    EXPECT_EQ(choose(1, 2), error("not_seated"));
    EXPECT_EQ(line(0), "玩家1 由 AI 接管。");
}

TEST_F(IslandSetup, LogsAndEventsKeepTheNewest) {
    start(2, 0, true);
    // The backpack opens with two items and holds four, so two shields fit and the later ones turn
    // into coins.
    for (int i = 0; i < 20; ++i) match.give_item(0, "shield", true, {}, now);
    ASSERT_EQ(match.feed().lines().size(), 16u);
    ASSERT_EQ(match.feed().messages().size(), 16u);
    EXPECT_EQ(line(0), "玩家0 背包已满，免费道具改为 40 金币。");
    EXPECT_EQ(match.feed().messages()[0]["source"], "%s 背包已满，免费道具改为 40 金币。");
    for (int i = 0; i < 60; ++i) match.give_item(1, "shield", true, {}, now);
    ASSERT_EQ(match.feed().events().size(), 64u);
    // One turn event plus 20 and 60 gifts make 81 events. The newest 64 are kept, so the ids run
    // from 18 to 81; dropping old events does not renumber the rest.
    EXPECT_EQ(match.feed().events().front()["id"], 81 - 64 + 1);
    EXPECT_EQ(match.feed().events().back()["id"], 81);
    EXPECT_EQ(match.feed().sequence(), 81);
    jz::IslandFeed feed;
    // A text missing from the catalogue is logged as an empty line, which is what the blank line
    // check in the simulation looks for.
    feed.log(jz::I18n::message("not a catalogue text"));
    EXPECT_EQ(feed.lines().front(), "");
}

TEST(IslandSetupWithoutLayout, AnUnreadableLayoutKeepsTheMatchInSetup) {
    // The directory exists but holds no layout. The variable is process-wide, so it is removed
    // right after setup and later cases do not read from here.
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "jz_island_no_layout";
    std::filesystem::create_directories(empty);
    setenv("JZ_DATA_DIR", empty.c_str(), 1);
    jz::IslandMatch match;
    match.setup(island_test::seat_records(2, 1), "m", 0, false, false);
    unsetenv("JZ_DATA_DIR");
    EXPECT_EQ(match.phase(), "setup");
    EXPECT_TRUE(match.state().board.empty());
    EXPECT_FALSE(match.board_error().empty());
    EXPECT_EQ(match.begin_characters("m", "b", 0), jz::command_error("action_not_available"));
    // Far beyond the 45 seconds of a character step, to show that no timer moves a match without a
    // board out of setup.
    match.advance(100000);
    EXPECT_EQ(match.phase(), "setup");
}

}  // namespace

namespace {

TEST(IslandMatchMaker, BuildsARoomMatchFromSeatsIdSeedAndTime) {
    jz::I18n i18n;
    std::vector<jz::GameSeat> seats(3);
    for (int i = 0; i < 3; ++i) seats[i] = {i == 2 ? "ai" : "human", i == 2 ? "" : "m" + std::to_string(i), "p", "AI", true};
    auto a = jz::IslandMatch::for_room(seats, "abc", 42, 5);
    auto b = jz::IslandMatch::for_room(seats, "abc", 42, 5);
    EXPECT_EQ(a->phase(), "setup");
    EXPECT_EQ(a->match_id(), "abc");
    EXPECT_EQ(a->seats().size(), 3u);
    EXPECT_EQ(a->seat_of("m1"), 1);
    // Equal seeds must give equal first draws, which makes a room's match repeatable.
    EXPECT_EQ(a->rng.next(), b->rng.next());
}

}  // namespace
