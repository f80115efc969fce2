/*
 * Checks the record that a seat is sent of a match: which parts are public, which belong to the
 * viewer alone, and how timers, events and logs read at a given moment. The fixture tests write
 * the match state directly, then take a view at the virtual time `now`, so moving `now` is what
 * ages a view. The simulation tests hook `on_changed` and sample views while a whole match plays
 * itself. The cache tests hold the cached records and wire texts to a fresh `IslandView::build` of
 * the same seat and moment, and that build is the reference.
 */
#include <set>

#include "IslandMatchFixture.h"
#include "IslandSimulation.h"
#include "CommandResult.h"
#include "JsonRead.h"
#include "IslandGroupCounts.h"
#include "IslandView.h"
#include "IslandViewRules.h"

namespace {

using island_test::IslandMatchTest;
using jz::json;

// The complete set of top-level keys. The first test compares the size as well as each key, so a
// key added to the view has to be added here too.
const std::vector<std::string> KEYS{
    "game",         "matchId",     "selfSeat",    "islandRulesVersion", "options",       "version",
    "turnId",       "phase",       "currentSeat", "players",            "board",         "dice",
    "activeEvent",  "nextEvent",   "selfService", "pendingDebt",        "service",       "selfSupply",
    "selfInventory", "roadblocks", "itemUsed",    "upgradeUsed",        "leaderboard",   "selfAssets",
    "market",       "move",        "pendingProperty", "winner",         "winners",       "round",
    "maxRounds",    "remainingMs", "logs",        "logMessages",        "eventSequence", "events"};

// Each test begins with a fresh match of three human seats. A negative seat asks as "stranger", a
// member who holds no seat, and `own` writes the cell directly, so no payment or event comes with
// it.
class IslandViewTest : public IslandMatchTest {
protected:
    void SetUp() override { start(3, 0, true); }
    json view(int seat) { return match.view_for(seat >= 0 ? member(seat) : "stranger", now); }
    void own(int index, int seat, int level = 1) {
        cell(index)["owner"] = seat;
        cell(index)["level"] = level;
    }
};

TEST_F(IslandViewTest, AMemberWithoutASeatSeesThePublicParts) {
    const json v = view(-1);
    // Equal sizes and every listed key present together mean that the view has no further key, so
    // a private part cannot slip in under a new name.
    ASSERT_EQ(v.size(), KEYS.size());
    for (const std::string& key : KEYS) EXPECT_TRUE(v.contains(key)) << key;
    EXPECT_EQ(v["selfSeat"], -1);
    for (const char* key : {"selfService", "selfSupply", "selfAssets"}) EXPECT_EQ(v[key], json::object()) << key;
    EXPECT_EQ(v["selfInventory"], json::array());
    EXPECT_EQ(v["itemUsed"], false);
    EXPECT_EQ(v["upgradeUsed"], false);
    EXPECT_EQ(v["game"], "monopoly");
    EXPECT_EQ(v["islandRulesVersion"], match.rules_version());
    EXPECT_EQ(v["options"], st().options);
    EXPECT_EQ(v["market"], (json{{"enabled", true}, {"canOffer", false}, {"auction", json::object()}, {"trade", json::object()}}));
    EXPECT_EQ(v["version"], match.version());
    EXPECT_EQ(*match.view_for_member("stranger", now), v);
    // Changing the returned record must leave the match alone; a view that shared storage with the
    // state would show 1 instead of 1500 below.
    json copy = view(0);
    copy["players"][0]["cash"] = 1;
    EXPECT_EQ(player(0)["cash"], 1500) << "a view is a copy";
}

TEST_F(IslandViewTest, NoViewShowsAnotherSeatsItems) {
    // Both flags belong to the turn of seat 0, so the other two viewers must still read false.
    st().item_used = st().upgrade_used = true;
    for (int seat = 0; seat < 3; ++seat) {
        const json v = view(seat);
        const std::string text = jz::dump(v);
        for (int other = 0; other < 3; ++other)
            for (const json& item : player(other)["inventory"]) {
                // The quotes make the search match a whole id; without them "item-1" would also be
                // found inside "item-10".
                const std::string quoted = "\"" + item["id"].get<std::string>() + "\"";
                // The comparison works both ways: the viewer's own ids must be in the text, and
                // the ids of the others must be nowhere in it, not even in an event or a log line.
                EXPECT_EQ(text.find(quoted) != std::string::npos, other == seat) << seat << " sees " << quoted;
            }
        EXPECT_EQ(v["players"][1]["inventoryCount"], 2);
        EXPECT_FALSE(v["players"][1].contains("inventory"));
        EXPECT_EQ(v["itemUsed"], seat == 0);
        EXPECT_EQ(v["upgradeUsed"], seat == 0);
        EXPECT_EQ(v["selfInventory"].size(), 2u);
    }
}

TEST_F(IslandViewTest, BoardDecorationsAndGrowthForTheViewer) {
    // Seat 1 gets two of the three plots of one group (2 and 3), and plot 5, the third, stays
    // unowned.
    own(2, 1);
    own(3, 1, 2);
    const json board = view(1)["board"];
    ASSERT_EQ(board.size(), 40u);
    EXPECT_EQ(board[2]["rent"], 33);  // 30 × 1.10
    EXPECT_EQ(board[2]["upgradeCost"], 104);
    EXPECT_EQ(board[2]["groupOwned"], 2);
    EXPECT_EQ(board[2]["groupTotal"], 3);
    EXPECT_EQ(board[2]["groupBonus"], 10);
    EXPECT_EQ(board[5]["groupOwned"], 0) << "unowned";
    EXPECT_EQ(board[5]["groupTotal"], 3);
    EXPECT_EQ(board[5]["groupBonus"], 0);
    EXPECT_EQ(board[4]["groupTotal"], 0);
    EXPECT_FALSE(board[4].contains("growth"));
    // `value` is the running sum of `cost`: 160, then 160 + 104 = 264, then 264 + 160 = 424. The
    // rents include the 10 % bonus that the owner has now.
    EXPECT_EQ(board[2]["growth"], (json{{{"level", 1}, {"rent", 33}, {"value", 160}, {"cost", 160}},
                                        {{"level", 2}, {"rent", 79}, {"value", 264}, {"cost", 104}},
                                        {{"level", 3}, {"rent", 165}, {"value", 424}, {"cost", 160}}}));
    // The quote assumes that the viewer buys the plot and completes the group: 30 × 1.25 = 37.5,
    // shown as 38. Seat 0 holds nothing there and is quoted the plain 30, so `growth` is a part
    // that differs between viewers.
    EXPECT_EQ(board[5]["growth"][0]["rent"], 38) << "seat 1 holds the rest of the group: 25 %";
    EXPECT_EQ(view(0)["board"][5]["growth"][0]["rent"], 30) << "not for another viewer";
    // The event lowers the cost of building from 104 to 83 but leaves the purchase price of 160 as
    // it was.
    st().calendar.set_active({{"type", "construction"}, {"group", ""}, {"id", "a"}});
    EXPECT_EQ(view(1)["board"][2]["growth"][1]["cost"], 83);
    EXPECT_EQ(view(1)["board"][2]["growth"][0]["cost"], 160);
}

TEST_F(IslandViewTest, EventsKeepTheNewestSixtyFourWithTheirAge) {
    // The gifts are all made at this time, so after the 250 ms step below the newest event must
    // have an age of exactly 250.
    const int64_t made = now;
    while (match.feed().sequence() < 70) match.give_item(2, "shield", true, {}, now);
    now += 250;
    const json v = view(0);
    ASSERT_EQ(v["events"].size(), 64u);
    // With 70 events made and 64 kept, ids 7 to 70 remain, oldest first. `eventSequence` still
    // counts the dropped ones.
    EXPECT_EQ(v["events"].front()["id"], 7);
    EXPECT_EQ(v["events"].back()["id"], 70);
    EXPECT_EQ(v["eventSequence"], 70);
    for (const json& e : v["events"]) {
        for (const char* key : {"id", "matchId", "type", "seat", "turnId", "routeIndex", "delayMs", "ageMs"})
            EXPECT_TRUE(e.contains(key)) << key;
        // The creation time is on the match's own clock, so a view gives only the age relative to
        // the moment it was built for.
        EXPECT_FALSE(e.contains("createdMs"));
    }
    EXPECT_EQ(v["events"].back()["ageMs"], now - made);
}

TEST_F(IslandViewTest, LogsAreTheirMessagesRendered) {
    start(1, 2, true);
    st().current_seat = 2;
    st().dice[0] = 2;
    st().dice[1] = 1;
    player(2)["name"] = "珊瑚船长";
    // A name full of format specifiers must come out of the rendering as plain text.
    player(0)["name"] = "%d%s";
    // Seat 2 moves first and seat 0 second. Logs run newest first, so seat 0's line is at index 0
    // below and seat 2's at index 1.
    match.move(now, 3, false);
    st().current_seat = 0;
    match.move(now, 3, false);
    const json v = view(0);
    ASSERT_LE(v["logs"].size(), 16u);
    ASSERT_EQ(v["logs"].size(), v["logMessages"].size());
    for (size_t i = 0; i < v["logs"].size(); ++i) EXPECT_EQ(v["logs"][i], jz::I18n::render(v["logMessages"][i], 0, false));
    // Seat 2's name travels as a message of its own, which lets it be translated with the line
    // ("Captain Coral" below); seat 0's name is plain text and stays the same in any language.
    EXPECT_EQ(v["logMessages"][1]["args"][0], jz::I18n::message("珊瑚船长"));
    EXPECT_EQ(v["logMessages"][0]["args"][0], "%d%s");
    EXPECT_EQ(v["logs"][0], "%d%s 掷出 2 + 1，前往珊瑚湾 2。");
    jz::I18n::set_locale("en");
    EXPECT_EQ(jz::I18n::render(v["logMessages"][1]), "Captain Coral rolled 2 + 1 and heads to Coral Bay 2.");
    // The locale is set by a static call and would outlast this test, while other tests compare
    // Chinese log lines.
    jz::I18n::set_locale("zh_CN");
}

TEST_F(IslandViewTest, TimersCountDownAndAgeThroughTheApp) {
    player(0)["position"] = 27;
    st().dice[0] = st().dice[1] = 1;
    match.move(now, 2, false);
    const int64_t started = now;
    const int64_t duration = st().move["durationMs"];
    now = started + 1000;
    // One second after the start, both the move and the 30 s turn timer must have lost 1000 ms.
    json v = view(0);
    EXPECT_EQ(v["move"]["remainingMs"], duration - 1000);
    EXPECT_EQ(v["remainingMs"], 30000 - 1000);
    // A member's device takes it and ages it by the time since it arrived.
    const jz::IslandViewRules rules;
    ASSERT_EQ(rules.take(v, json::object(), 0, ID, ""), jz::GameViewRules::Taken::yes);
    // The two spans add up: 1000 ms had passed when the view was built and 400 ms on the device,
    // so 1400 ms are gone from each timer, and each event is 400 ms older.
    const json aged = rules.aged(v, 400);
    EXPECT_EQ(aged["move"]["remainingMs"], duration - 1400);
    EXPECT_EQ(aged["remainingMs"], 30000 - 1400);
    for (size_t i = 0; i < v["events"].size(); ++i)
        EXPECT_EQ(aged["events"][i]["ageMs"], v["events"][i]["ageMs"].get<int64_t>() + 400);
    finish_move();
    EXPECT_EQ(view(0)["move"]["remainingMs"], 0);
    // Five seconds past the deadline the timer stops at 0 and does not turn negative.
    now = st().deadline_ms + 5000;
    EXPECT_EQ(view(0)["remainingMs"], 0);
}

TEST_F(IslandViewTest, RoundsShownWithinTheLimit) {
    st().round_number = 12;
    // Without a round limit `maxRounds` reads 0, and the round is shown as it is.
    EXPECT_EQ(view(0)["maxRounds"], 0);
    EXPECT_EQ(view(0)["round"], 12);
    st().options["mode"] = "rounds";
    st().options["maxRounds"] = 10;
    // The last seat ends the last allowed round. The match finishes there, and the view must still
    // say round 10 of 10, not 11.
    st().round_number = 10;
    st().current_seat = 2;
    st().phase = "end";
    ASSERT_EQ(send("ISLAND_END_TURN"), jz::command_ok());
    ASSERT_EQ(match.phase(), "finished");
    EXPECT_EQ(view(0)["round"], 10);
    EXPECT_EQ(view(0)["maxRounds"], 10);
}

TEST_F(IslandViewTest, OnlineStateAndHandOver) {
    // Calls for someone without a seat must not raise the version, as nothing changed; the real
    // change below raises it by exactly one.
    const int64_t version = match.version();
    match.set_online("stranger", false);
    match.hand_over_to_ai("stranger");
    EXPECT_EQ(match.version(), version);
    match.set_online(member(0), false);
    EXPECT_EQ(match.version(), version + 1);
    EXPECT_EQ(player(0)["online"], false);
    // Jumps to the moment at which the engine is due to act for the absent seat, so a single
    // `advance` has to leave the roll phase.
    now = st().next_auto_ms;
    match.advance(now);
    EXPECT_NE(match.phase(), "roll") << "the offline seat is played";

    start(3, 0, true);
    // A hand-over clears the member id and gives the seat a new name, while the log line keeps the
    // old name, 玩家1. From then on "m1" is a stranger: commands are refused and the view has seat
    // -1.
    match.hand_over_to_ai("m1");
    EXPECT_EQ(player(1)["kind"], "ai");
    EXPECT_EQ(player(1)["memberId"], "");
    EXPECT_EQ(player(1)["online"], true);
    EXPECT_EQ(player(1)["name"], "深蓝潜航员");
    EXPECT_EQ(line(), "玩家1 由 AI 接管。");
    EXPECT_EQ(send("ISLAND_ROLL", {}, 1), jz::command_error("not_seated"));
    EXPECT_EQ(view(1)["selfSeat"], -1);
}

// What a receiving screen checks of every event before it shows one.
void check_event(const json& e, size_t players, size_t cells, std::vector<std::string>& faults) {
    // Each fault carries the whole event, since the match has long moved on when the list is
    // compared.
    auto bad = [&](const std::string& why) { faults.push_back(why + ": " + e.dump()); };
    const auto seat = jz::read_whole(e, "seat", 0, int64_t(players) - 1);
    if (!seat) bad("seat");
    if (!jz::read_whole(e, "routeIndex", 0, int64_t(cells) - 1)) bad("routeIndex");
    // These fields are optional, but one that is present must be a whole number from 0 to
    // 1000000000.
    for (const char* key : {"ageMs", "delayMs", "amount", "owed", "before", "after", "level", "rent", "price"})
        if (e.contains(key) && !jz::integer(e[key], 0, 1000000000)) bad(key);
    // Here -1 is allowed too, for an event that names no such seat or plot.
    for (const char* key : {"targetSeat", "giveProperty", "takeProperty"})
        if (e.contains(key) && !jz::integer(e[key], -1, 1000000000)) bad(key);
    static const std::set<std::string> PAYMENTS{"rent", "chance_fee", "buy", "upgrade", "redeem", "bank_redeem", "ferry", "purchase"};
    const std::string type = e["type"];
    if (PAYMENTS.count(type)) {
        // The cash must fall by exactly the amount paid, and the payment may be smaller than the
        // debt but never larger: from 100 to 0 with 150 owed passes with an amount of 100.
        if (e["before"].get<int64_t>() - e["after"].get<int64_t>() != e["amount"] || e["amount"] > e["owed"]) bad("payment");
        if (!jz::integer(e["targetSeat"], -1, 5)) bad("targetSeat");
        if (type == "rent" && e["targetSeat"] == e["seat"]) bad("rent to oneself");
    }
    // Fields that an event of the given type cannot do without. A type that is not listed has only
    // the general checks above.
    static const std::map<std::string, std::vector<const char*>> REQUIRED{
        {"home", {"level"}}, {"offer", {"price", "rent"}}, {"buy", {"amount", "level", "rent"}},
        {"upgrade", {"amount", "level", "rent"}}, {"start", {"amount", "before", "after", "moveId", "step"}},
        {"coin", {"amount", "before", "after"}}, {"gift", {"amount", "before", "after"}},
        {"chance", {"amount", "before", "after"}}, {"dice", {"amount", "before", "after"}}};
    if (auto it = REQUIRED.find(type); it != REQUIRED.end())
        for (const char* key : it->second)
            if (!e.contains(key)) bad(std::string("missing ") + key);
}

TEST(IslandViewEvents, EverySimulatedEventPassesTheReceiversCheck) {
    jz::I18n i18n;
    // Five AIs and one offline human, who is "m0", with seed 4; the match ends by its cap of 20
    // rounds.
    island_test::IslandSimulation sim({5, 1, {{"mode", "rounds"}, {"maxRounds", 20}, {"mapId", "kuloo_island"}, {"ruleset", "all"}}, 4});
    std::vector<std::string> faults;
    int64_t seen = 0, changes = 0;
    // Every eighth change: far fewer than 64 events come in between, so none is missed.
    sim.match().on_changed([&] {
        // The finishing change is always looked at, even when it is not an eighth one, so the last
        // events are checked too.
        if (++changes % 8 != 0 && sim.match().phase() != "finished") return;
        const json v = sim.match().view_for("m0", sim.now());
        for (const json& e : v["events"]) {
            // Successive views overlap in their events. Ids rise from front to back, so keeping
            // the newest id checks each event once.
            if (e["id"].get<int64_t>() <= seen) continue;
            seen = e["id"];
            check_event(e, v["players"].size(), v["board"].size(), faults);
        }
    });
    ASSERT_TRUE(sim.run());
    EXPECT_GT(seen, 300);
    // Five faults are enough to read; a broken field would otherwise repeat through hundreds of
    // events.
    faults.resize(std::min<size_t>(faults.size(), 5));
    EXPECT_EQ(faults, std::vector<std::string>());
}

TEST(IslandViewSize, AWorstCaseViewFitsTheWire) {
    jz::I18n i18n;
    jz::IslandMatch match;
    json seats = island_test::seat_records(6, 0);
    // 60 ASCII letters and 8 Chinese characters of three bytes each make 84 bytes in UTF-8, and a
    // name can appear in players and log lines alike.
    for (json& seat : seats) seat["name"] = std::string(60, 'N') + "长名字的海岛旅人";
    match.setup(seats, "0123456789abcdef01234567", 0, false, false);
    jz::IslandState& st = match.state();
    int seat = 0;
    for (int64_t index = 0; index < st.board_size(); ++index) {
        if (!st.is_property(index)) continue;
        // The owners go round the six seats and each plot is at level 3, so no plot is left
        // without its owner's data.
        st.cell(index)["owner"] = seat++ % 6;
        st.cell(index)["level"] = 3;
    }
    for (int s = 0; s < 6; ++s) {
        match.give_item(s, "remote_dice", false, {}, 0);
        match.give_item(s, "demolition", false, {}, 0);
    }
    st.calendar.set_active({{"type", "tourism"}, {"group", "bay_house"}, {"id", "x-activity-1"}});
    // More than the 64 events a view keeps, so the event list is full, half of it with the extra
    // move fields.
    while (match.feed().sequence() < 80) {
        match.give_item(0, "shield", true, {{"moveId", 99}, {"delayMs", 1000}}, 0);
        match.give_item(1, "shield", true, {}, 0);
    }
    size_t largest = 0;
    for (int s = 0; s < 6; ++s) largest = std::max(largest, jz::dump(match.view_for("m" + std::to_string(s), 10)).size());
    EXPECT_EQ(match.feed().lines().size(), 16u);
    RecordProperty("largestViewBytes", int(largest));
    // 262144 bytes are 256 KiB, the most that the text of any seat may reach here.
    EXPECT_LT(largest, 262144u);
}

}  // namespace

namespace {

// Hostile payloads for every island message: each answers a refusal or success, never throws,
// and a refusal changes nothing.
TEST_F(IslandViewTest, AnyPayloadGetsAnAnswerAndRefusalsChangeNothing) {
    const char* types[] = {"ISLAND_CONFIGURE", "ISLAND_BEGIN", "ISLAND_CHARACTER", "ISLAND_ROLL", "ISLAND_BUY",
                           "ISLAND_SKIP", "ISLAND_UPGRADE", "ISLAND_END_TURN", "ISLAND_PAY_DEBT", "ISLAND_CONCEDE",
                           "ISLAND_LEAVE_SERVICE", "ISLAND_FERRY", "ISLAND_MORTGAGE", "ISLAND_REDEEM", "ISLAND_SELL",
                           "ISLAND_BANK_REDEEM", "ISLAND_PURCHASE_ITEM", "ISLAND_USE_ITEM", "ISLAND_DISCARD_ITEM",
                           "ISLAND_TRADE_OFFER", "ISLAND_TRADE_ACCEPT", "ISLAND_TRADE_REJECT", "ISLAND_TRADE_CANCEL",
                           "ISLAND_AUCTION_BID", "ISLAND_AUCTION_PASS", "ISLAND_UNKNOWN"};
    // 300 arrays inside one another, for code that walks a payload recursively.
    json deep = json::array();
    for (int i = 0; i < 300; ++i) deep = json::array({deep});
    // Each JSON kind is here, with numbers at the edges: 2^63 is one more than a signed 64-bit
    // integer holds, and 1e300 is far outside any integer type.
    const json values[] = {json(), json(true), json(-0.0), json(1e300), json(-1e300), json(uint64_t(1) << 63),
                           json(int64_t(-1) << 62), json("item-1"), json(std::string(5000, 'x')), json::array(),
                           json::object(), deep, json(3.5), json(0)};
    const char* keys[] = {"options", "character", "propertyIndex", "itemType", "source", "itemInstanceId",
                          "targetType", "target", "marketId", "amount", "toSeat"};
    int answers = 0;
    for (const char* type : types) {
        for (const json& value : values) {
            for (const char* key : keys) {
                // The current match and turn ids get the command past the staleness check, so that
                // the odd value reaches the code behind it. `turn_id` is read each time because a
                // restart may have replaced it.
                json payload{{"matchId", ID}, {"turnId", st().turn_id}, {key, value}};
                const json before = snapshot();
                json result;
                // Each command has a request id of its own, so no answer can be a repeat of an
                // earlier one.
                ASSERT_NO_THROW(result = match.command(member(0), type, payload, "h" + std::to_string(++requests), now));
                ASSERT_TRUE(result.is_object());
                if (result["ok"] == false) {
                    EXPECT_EQ(snapshot(), before) << type << " " << key << " " << value.dump().substr(0, 40);
                } else {
                    ++answers;
                    // An accepted command has changed the match, so the next payload starts from a
                    // fresh one; after a concession, say, later commands would meet only a
                    // finished or foreign turn.
                    start(3, 0, true);
                }
            }
            // The value now stands in place of the whole payload, mostly not even an object. Only
            // the absence of an exception is required here.
            ASSERT_NO_THROW(match.command(member(0), type, value, "p" + std::to_string(++requests), now));
        }
    }
    EXPECT_GT(answers, 0);
}

}  // namespace

namespace {

// Views of one moment share their common parts: every cached view and every seat's wire text
// must equal a fresh build, for every member (the later ones of a moment come from the cache)
// and a moment later.
TEST(IslandViewCache, CachedViewsEqualFreshBuildsThroughAMatch) {
    jz::I18n i18n;
    // One AI, two traders "m0" and "m1" and the offline human "m2", in frames of 100 ms. The
    // traders' offers and bids bring market records into the views.
    island_test::IslandSimulation sim({1, 1, {{"mode", "rounds"}, {"maxRounds", 10}, {"mapId", "kuloo_island"}, {"ruleset", "all"}},
                                       3, 100, true, 2});
    jz::IslandMatch& match = sim.match();
    int64_t changes = 0, compared = 0, texts = 0;
    std::vector<std::string> faults;
    match.on_changed([&] {
        if (++changes % 10 != 0 || faults.size() > 3) return;
        // The second moment has the same version but other ages and timers, so a cache that looked
        // at the version alone would fail here.
        for (int64_t later : {0, 37}) {
            const int64_t at = sim.now() + later;
            for (const char* member : {"m0", "m1", "m2", "stranger"}) {
                const int seat = match.seat_of(member);
                const std::string cached = jz::dump(match.view_for(member, at));
                // `build` is called directly for the same seat and time, so it shows what the
                // cached view should equal.
                const std::string fresh = jz::dump(jz::IslandView::build(match, seat, at));
                if (cached != fresh) faults.push_back(std::string(member) + " at version " + std::to_string(match.version()));
                // `++texts` only counts inside the condition; it is never 0 there and so does not
                // decide the outcome.
                if (seat >= 0 && ++texts && match.view_text(seat, at) != fresh)
                    faults.push_back(std::string(member) + "'s text at version " + std::to_string(match.version()));
                ++compared;
            }
        }
    });
    ASSERT_TRUE(sim.run());
    EXPECT_EQ(sim.faults(), std::vector<std::string>());
    // Each sampled change adds eight comparisons, four members at two moments. The lower bounds
    // keep the test from passing because hardly anything was compared.
    EXPECT_GT(compared, 150);
    EXPECT_GT(texts, 50);
    EXPECT_EQ(faults, std::vector<std::string>());
}

}  // namespace

namespace {

// The texts cut records where the age goes: a nested record or a string that spells the same
// key, or a NUL byte in a name, must not be taken for it.
TEST(IslandViewCache, TextsCutEventsAtTheirOwnAgeOnly) {
    jz::I18n i18n;
    jz::IslandMatch match;
    json seats = island_test::seat_records(3, 0);
    // Spells the keys that the texts are cut at. Inside a JSON string its quotes are escaped, and
    // that is what must tell it from a real key.
    seats[1]["name"] = "\"ageMs\":null,\"growth\":null";
    // The length is given because a plain literal would end at the NUL and lose "byte".
    seats[2]["name"] = std::string("nul\0byte", 8);  // the texts mark their holes with a NUL byte
    match.setup(seats, "0123456789abcdef01234567", 0, false, false);
    // JSON objects are written in key order, so "aa" and "ab" come before the event's own "ageMs"
    // and "zz" after it. A search for the first or for the last match would cut at the wrong
    // place.
    match.give_item(0, "shield", true, {{"aa", {{"ageMs", nullptr}}}, {"ab", "\"ageMs\":null"}, {"zz", {{"ageMs", 1}}}}, 5);
    for (int64_t seat = 0; seat < 3; ++seat)
        EXPECT_EQ(match.view_text(seat, 40), jz::dump(jz::IslandView::build(match, seat, 40))) << seat;
    // The nested null must still be there, unfilled by the event's age.
    ASSERT_NE(match.view_text(0, 40).find("\"aa\":{\"ageMs\":null}"), std::string::npos);
    EXPECT_NE(match.view_text(0, 40).find("nul\\u0000byte"), std::string::npos);
}

}  // namespace

namespace {

// A six-seat match well into its rounds: backpacks with remote dice and roadblocks, groups held
// and built, plots quoted under a bonus, a piece in motion. Every seat's text at those moments
// must be the record's dump.
TEST(IslandViewCache, SixSeatTextsEqualTheRecordsThroughLaterRounds) {
    jz::I18n i18n;
    // Six AIs in frames of 50 ms, with the invariant checks off, as only the texts matter here.
    island_test::IslandSimulation sim(
        {6, 0, {{"mode", "rounds"}, {"maxRounds", 100}, {"mapId", "kuloo_island"}, {"ruleset", "all"}, {"pacing", "quick"}}, 5, 50, false});
    jz::IslandMatch& match = sim.match();
    int64_t changes = 0;
    std::set<std::string> seen;
    std::vector<std::string> faults;
    match.on_changed([&] {
        if (++changes % 40 != 0 || faults.size() > 3) return;
        for (int64_t seat = 0; seat < 6; ++seat) {
            // The record and the text are both taken 20 ms after the change, so the ages and
            // timers to be filled in are not those of the change itself.
            const json view = jz::IslandView::build(match, seat, sim.now() + 20);
            if (match.view_text(seat, sim.now() + 20) != jz::dump(view))
                faults.push_back("seat " + std::to_string(seat) + " at version " + std::to_string(match.version()));
            for (const json& item : view["selfInventory"]) seen.insert(item["type"].get<std::string>());
            if (!view["selfAssets"]["groups"].empty()) seen.insert("groups");
            if (view["move"].contains("remainingMs") && view["move"]["remainingMs"] > 0) seen.insert("moving");
            const jz::IslandGroupCounts counts(match.state().board);
            // An unowned plot whose quote differs from the one for no viewer (-1) was quoted to
            // this seat with a group bonus.
            for (const json& cell : view["board"])
                if (cell["owner"] == -1 && cell.contains("growth") &&
                    cell["growth"] != jz::IslandView::growth(match, counts, cell["index"], -1))
                    seen.insert("bonus quote");
        }
    });
    // Stops at 30 rounds, short of the match's cap of 100, so the result of `run` is not asserted.
    sim.run(30);
    EXPECT_EQ(faults, std::vector<std::string>());
    // Equal texts prove little if these parts never appeared, so each must have been seen in at
    // least one sampled view.
    for (const char* part : {"remote_dice", "roadblock", "groups", "moving", "bonus quote"}) EXPECT_TRUE(seen.count(part)) << part;
}

}  // namespace
