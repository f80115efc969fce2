/*
 * Seats room members and AI with GameSeat, then runs a minimal engine on those seats to check what
 * MatchEngine and RequestMemo promise. A member is found by member id in the JSON seats, a change
 * raises the version and calls the listeners, and a repeated request gets its stored answer. The
 * command types passed in the tests have no effect, because CountingEngine ignores them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameSeat.h"
#include "MatchEngine.h"
#include "RequestMemo.h"

using jz::GameSeat;
using jz::GameSeating;
using jz::json;

namespace {

json member(const std::string& id, const std::string& name, const std::string& avatar, bool online) {
    return {{"id", id}, {"name", name}, {"avatar", avatar}, {"online", online}, {"ready", true}, {"host", false}};
}

std::vector<json> two_members() {
    return {member("m-000000000001", "阿明", "C05", true), member("m-000000000002", "Bea", "C12", false)};
}

// The smallest engine: one command that changes the match, answered from the memo on repeats.
class CountingEngine : public jz::MatchEngine {
public:
    explicit CountingEngine(std::vector<GameSeat> seats) : _seats(GameSeat::to_json(seats)) {}
    void advance(int64_t) override {}
    json seats() const override { return _seats; }
    void set_online(const std::string& member_id, bool online) override {
        int seat = GameSeat::seat_of(_seats, member_id);
        // seat_of() gives -1 for an unknown member, which must not be used as an index.
        if (seat < 0) return;
        _seats[seat]["online"] = online;
        changed();
    }
    void hand_over_to_ai(const std::string& member_id) override {
        int seat = GameSeat::seat_of(_seats, member_id);
        if (seat < 0) return;
        _seats[seat]["kind"] = "ai";
        // Clearing the id is what cuts the member off, since later lookups by id find no seat.
        // Name and avatar stay as they were, and online becomes true as for any AI seat.
        _seats[seat]["memberId"] = "";
        _seats[seat]["online"] = true;
        changed();
    }
    std::optional<json> view_for_member(const std::string& member_id, int64_t) override {
        int seat = GameSeat::seat_of(_seats, member_id);
        if (seat < 0) return std::nullopt;
        return json{{"selfSeat", seat}, {"count", count}};
    }
    json command(const std::string& member_id, const std::string&, const json&, const std::string& request_id,
                 int64_t) override {
        // The member id is part of the key, so two members may use the same request id without
        // getting each other's answers.
        const std::string key = jz::RequestMemo::key(member_id, request_id);
        // Looked up before the seat check, so a repeat gets its first answer even if the member
        // has lost the seat since.
        if (const json* known = request_memo().find(key)) return *known;
        // Refusals are remembered as well, and they return before the count and the version are
        // touched.
        if (GameSeat::seat_of(_seats, member_id) < 0) return request_memo().remember(key, {{"ok", false}, {"error", "not_seated"}});
        ++count;
        changed();
        return request_memo().remember(key, {{"ok", true}});
    }
    int count = 0;

private:
    json _seats;
};

}  // namespace

namespace {

// A table game fills its table with AI; a counted game takes the AI seats the room holds.
GameSeating table_game() {
    GameSeating seating;
    seating.table_seats = 4;
    return seating;
}
// The "%d" in ai_name is replaced by the AI's number, counted from 1.
GameSeating counted_game(const char* ai_name) {
    GameSeating seating;
    seating.counted = true;
    seating.ai_name = ai_name;
    return seating;
}

}  // namespace

TEST(GameSeat, HumansInRoomOrderThenNamedAiSeats) {
    // ai_names holds the expected result. With a table of four and two members, two AI seats are
    // added for an ai_count of 0 as well as 5; a counted game adds exactly ai_count.
    struct Case { GameSeating seating; int ai_count; std::vector<std::string> ai_names; };
    const std::vector<Case> cases{
        {table_game(), 0, {"AI 1", "AI 2"}},  // the table is filled whatever the room holds
        {table_game(), 5, {"AI 1", "AI 2"}},
        {counted_game("伙伴 %d"), 1, {"伙伴 1"}},
        {counted_game("伙伴 %d"), 0, {}},
        {counted_game("飞行 %d 号"), 2, {"飞行 1 号", "飞行 2 号"}},
    };
    for (const Case& c : cases) {
        std::vector<GameSeat> seats = GameSeat::for_match(c.seating, two_members(), c.ai_count);
        // Stops the test on a wrong size, since the loop below indexes up to 2 + ai_names.size() -
        // 1.
        ASSERT_EQ(seats.size(), 2 + c.ai_names.size()) << c.seating.ai_name;
        EXPECT_EQ(seats[0].to_json(), (json{{"kind", "human"}, {"memberId", "m-000000000001"}, {"name", "阿明"},
                                            {"avatar", "C05"}, {"online", true}}));
        EXPECT_EQ(seats[1].member_id, "m-000000000002");
        EXPECT_FALSE(seats[1].online);  // the member's flag at the start
        for (size_t i = 0; i < c.ai_names.size(); ++i) {
            const GameSeat& ai = seats[2 + i];
            // AI numbers ignore the humans before them: the seat at index 2 is number 1.
            EXPECT_EQ(ai.to_json(), (json{{"kind", "ai"}, {"memberId", ""}, {"name", c.ai_names[i]}, {"avatar", "AI"},
                                          {"online", true}}))
                << c.seating.ai_name;
        }
    }
    // A record without fields still makes a seat; no members at all makes only AI seats.
    std::vector<GameSeat> odd = GameSeat::for_match(table_game(), {json::object()}, 0);
    // An empty record gets the default avatar and counts as online.
    EXPECT_EQ(odd[0].avatar, "C01");
    EXPECT_TRUE(odd[0].online);
    EXPECT_EQ(GameSeat::for_match(table_game(), {}, 0).size(), 4u);
}

TEST(GameSeat, SeatOfAndSummary) {
    json seats = GameSeat::to_json(GameSeat::for_match(table_game(), two_members(), 0));
    EXPECT_EQ(GameSeat::seat_of(seats, "m-000000000002"), 1);
    EXPECT_EQ(GameSeat::seat_of(seats, "m-999999999999"), -1);
    EXPECT_EQ(GameSeat::seat_of(seats, ""), -1);  // AI seats have empty member ids
    EXPECT_EQ(GameSeat::summary(seats)[2], (json{{"kind", "ai"}, {"memberId", ""}, {"name", "AI 1"}}));
    // Input that is not a list of seats gives an empty array rather than an exception.
    EXPECT_EQ(GameSeat::summary(json("junk")), json::array());
}

TEST(MatchEngine, ChangesRaiseTheVersionBeforeListenersHear) {
    CountingEngine engine(GameSeat::for_match(counted_game("AI %d"), two_members(), 1));
    std::vector<int64_t> heard;
    // Both listeners are kept and run in the order they were added. The second stores the negated
    // version, so {1, -1} proves the order and that both already see version 1.
    engine.on_changed([&] { heard.push_back(engine.version()); });
    engine.on_changed([&] { heard.push_back(-engine.version()); });
    EXPECT_EQ(engine.version(), 0);
    EXPECT_EQ(engine.command("m-000000000001", "AERO_ROLL", json::object(), "r1-0000abcd", 0)["ok"], true);
    EXPECT_EQ(heard, (std::vector<int64_t>{1, -1}));
}

TEST(MatchEngine, RepeatedRequestIsAnsweredFromTheMemoWithoutASecondChange) {
    CountingEngine engine(GameSeat::for_match(counted_game("AI %d"), two_members(), 1));
    int changes = 0;
    engine.on_changed([&] { ++changes; });
    const json first = engine.command("m-000000000001", "AERO_ROLL", json::object(), "r1-0000abcd", 0);
    // The later time, 10 instead of 0, makes no difference: the key is built from member and
    // request id alone.
    const json again = engine.command("m-000000000001", "AERO_ROLL", json::object(), "r1-0000abcd", 10);
    EXPECT_EQ(first, again);
    EXPECT_EQ(engine.count, 1);
    EXPECT_EQ(changes, 1);
    // The same request id of another member is its own request.
    engine.command("m-000000000002", "AERO_ROLL", json::object(), "r1-0000abcd", 0);
    EXPECT_EQ(engine.count, 2);
}

TEST(MatchEngine, MemberHandedOverToAiMatchesNoSeat) {
    CountingEngine engine(GameSeat::for_match(counted_game("AI %d"), two_members(), 1));
    ASSERT_TRUE(engine.view_for_member("m-000000000002", 0));
    engine.hand_over_to_ai("m-000000000002");
    // The handover keeps the seat in its place, so index 1 is still the one Bea had.
    const json seat = engine.seats()[1];
    EXPECT_EQ(seat["kind"], "ai");
    EXPECT_EQ(seat["memberId"], "");
    EXPECT_EQ(seat["name"], "Bea");
    EXPECT_FALSE(engine.view_for_member("m-000000000002", 0));
    EXPECT_EQ(engine.command("m-000000000002", "ISLAND_ROLL", json::object(), "r2-0000abcd", 0)["error"],
              "not_seated");
    // The refused command must not have counted as a move.
    EXPECT_EQ(engine.count, 0);
}

TEST(RequestMemo, KeepsFirstAnswersAndForgetsTheOldestBeyondItsBound) {
    jz::RequestMemo memo;
    EXPECT_EQ(jz::RequestMemo::key("m-1", "r2-ab"), "m-1:r2-ab");
    memo.remember("a", {{"ok", true}});
    // remember() returns the answer that is stored, which for a known key is the first one and not
    // the one just passed.
    EXPECT_EQ(memo.remember("a", {{"ok", false}}), (json{{"ok", true}}));
    // Together with "a" this makes CAPACITY + 1 entries, so exactly one has to go: "a", the
    // oldest. "k0" is the next oldest and must survive.
    for (size_t i = 0; i < jz::RequestMemo::CAPACITY; ++i) memo.remember("k" + std::to_string(i), {{"ok", true}});
    EXPECT_EQ(memo.size(), jz::RequestMemo::CAPACITY);
    EXPECT_EQ(memo.find("a"), nullptr);
    ASSERT_NE(memo.find("k0"), nullptr);
    memo.clear();
    EXPECT_EQ(memo.size(), 0u);
}

TEST(RequestMemo, ASmallerBoundOfItsOwn) {
    jz::RequestMemo memo(3);
    EXPECT_EQ(memo.capacity(), 3u);
    // Four keys against a bound of 3: adding "d" pushes out "a" and leaves "b", "c" and "d".
    for (const char* key : {"a", "b", "c", "d"}) memo.remember(key, {{"ok", true}});
    EXPECT_EQ(memo.size(), 3u);
    EXPECT_EQ(memo.find("a"), nullptr);
    EXPECT_NE(memo.find("b"), nullptr);
    EXPECT_NE(memo.find("d"), nullptr);
}
