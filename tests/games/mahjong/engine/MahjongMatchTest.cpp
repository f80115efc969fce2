/*
 * Drives `MahjongMatch` through its public commands on a stacked wall and a clock that moves only
 * when a test moves it. `Table` joins the two: it sets the wall, begins the match, ticks past the
 * deal hold and sends commands carrying the current decision id and a fresh request id. The deal
 * builders give seats the exact tiles for a win, chi, peng or kong, and the tests then compare
 * answers, views and timers to the millisecond. A wall has to be set before the match begins,
 * because the deck is made from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <set>

#include "MahjongFixtures.h"
#include "JsonRead.h"
#include "MahjongMatch.h"
#include "JorviZetRuleSet.h"

using jz::GameRound;
using jz::GameSeat;
using jz::MahjongMatch;
using jz::test::Deal;
using jz::test::Stacked;
using json = nlohmann::json;

namespace {

const json OK{{"ok", true}};
json error(const char* code) { return {{"ok", false}, {"error", code}}; }

// A dealer's hand that wins at once, and a seat ready on 104.
const std::vector<int> WINNING_14{1, 2, 3, 4, 5, 6, 7, 8, 9, 201, 202, 203, 104, 104};
// The same tiles with one 104 fewer: three runs of 1 to 9, the run 201 to 203, and a single 104
// that needs its partner. Thirteen tiles suit a seat that is not the dealer.
const std::vector<int> READY_ON_104{1, 2, 3, 4, 5, 6, 7, 8, 9, 201, 202, 203, 104};

// Seats from a pattern such as "hhaa": human seats are members "m-<seat>" named "P<seat>".
std::vector<GameSeat> seats_of(const std::string& kinds) {
    std::vector<GameSeat> seats;
    // AI seats have a count of their own, so in "hhaa" seat 2 is "AI 1", while the avatars of
    // humans follow the seat: seat 0 has "C01".
    int ai = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const std::string n = std::to_string(i);
        if (kinds[i] == 'h') seats.push_back({"human", "m-" + n, "P" + n, "C0" + std::to_string(i + 1), true});
        else seats.push_back({"ai", "", "AI " + std::to_string(++ai), "AI", true});
    }
    return seats;
}

// A match on a stacked wall with a manual clock.
struct Table {
    std::shared_ptr<Stacked<jz::JorviZetRuleSet>> rules = std::make_shared<Stacked<jz::JorviZetRuleSet>>();
    // The maker ignores the options and hands out the one shared rule set, so a wall written to
    // `rules` reaches the next deck. The lambda holds `this`; a copied `Table` would still read
    // the rules of the first one.
    MahjongMatch match{11, [this](const json&) { return rules; }};
    int64_t now = 1000;
    int changes = 0;
    int requests = 0;

    explicit Table(const std::string& kinds = "hhhh", json options = json::object()) {
        match.on_changed([this] { ++changes; });
        match.setup(seats_of(kinds), options, 1700000000);
    }
    static std::string member(int seat) { return "m-" + std::to_string(seat); }
    // A new id each time keeps the match from taking a command for a repeat and answering it from
    // memory.
    std::string request() { return "r" + std::to_string(++requests) + "-0000abcd"; }

    // Deals and waits out the deal hold.
    void deal(const Deal& deal) {
        rules->wall = deal.wall();
        // A failed assertion here leaves only this helper, and the calling test runs on.
        ASSERT_EQ(match.begin(now, deal.dealer), OK);
        tick(MahjongMatch::DEAL_MS);
    }
    void tick(int64_t ms) {
        now += ms;
        match.tick(now);
    }
    // Ticks one millisecond at a time until `done`, at most `limit` ms; the time it took.
    int64_t run_until(const std::function<bool()>& done, int64_t limit = 100000) {
        // Steps of one millisecond make the result exact; a result equal to `limit` can mean that
        // `done` never came true.
        const int64_t start = now;
        while (!done() && now - start < limit) tick(1);
        return now - start;
    }
    // `k` tells equal tiles apart: "5:0" is the first 5 of the hand and "5:1" the second.
    json discard(int seat, int tile, int k = 0) {
        return match.submit_discard(member(seat), std::to_string(tile) + ":" + std::to_string(k), match.decision_id(),
                                    request());
    }
    json act(int seat, const std::string& action, const json& choice = nullptr) {
        return match.submit_action(member(seat), action, choice, match.decision_id(), request());
    }
    const GameRound& round() const { return *match.round(); }
    int phase() const { return round().phase(); }
    std::vector<int> hand(int seat) const { return round().get_my_hand(seat); }
    json view(int seat) const { return match.view_for(seat); }
    json timer(int seat) const { return view(seat)["timer"]; }
};

// Seat 0 deals and throws 5; seats 1 and 2 both win on it.
Deal two_wins_on_5() {
    Deal d;
    // Both claimants hold four finished sets and a single 5, so the thrown 5 completes a pair for
    // each. That uses three of the four 5s.
    d.hands[0] = {5};
    d.hands[1] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 201, 202, 203, 5};
    d.hands[2] = {204, 205, 206, 207, 208, 209, 311, 311, 311, 312, 312, 312, 5};
    return d;
}

// Seat 0 deals and throws 5; seat 1 may chi it with 4 and 6, seat 2 peng it.
Deal chi_and_peng_on_5() {
    Deal d;
    d.hands[0] = {5};
    d.hands[1] = {4, 6};
    d.hands[2] = {5, 5};
    return d;
}

// Seat 0 deals and throws 316, which nobody claims; seat 1 then draws `draw`.
Deal seat_1_draws(int draw, std::vector<int> hand_1 = {}) {
    Deal d;
    // The wish for 316 keeps the throw known; seat 1 is next in turn, so the first live draw is
    // its own.
    d.hands[0] = {316};
    d.hands[1] = std::move(hand_1);
    d.draws = {draw};
    return d;
}

std::set<std::string> keys_of(const json& record) {
    std::set<std::string> keys;
    for (auto it = record.begin(); it != record.end(); ++it) keys.insert(it.key());
    return keys;
}

// No view shows another seat's concealed tiles: only counts, and concealed kongs masked.
void expect_private(const MahjongMatch& match) {
    for (int seat = 0; seat < 4; ++seat) {
        const json view = match.view_for(seat);
        // A view in the setup stage has no hands or players to compare.
        if (view["setup"]) continue;
        ASSERT_EQ(view["hand"].size(), match.round()->get_my_hand(seat).size());
        EXPECT_FALSE(view.contains("pending_gang"));
        for (const json& entry : view["pending_actions"]) EXPECT_EQ(entry["seat"], seat);
        for (int other = 0; other < 4; ++other) {
            const json& player = view["players"][size_t(other)];
            // The exact set of keys is compared, so a new field that might carry tiles fails here
            // until it is listed.
            EXPECT_EQ(keys_of(player), (std::set<std::string>{"nickname", "score", "concealed", "discards", "melds"}));
            for (const json& meld : player["melds"]) {
                // The owner is left out of the check because a seat does see the tiles of its own
                // concealed kong.
                if (other != seat && meld["type"] == "an_gang") EXPECT_EQ(meld["tiles"], json({-1, -1, -1, -1}));
            }
        }
    }
}

}  // namespace

TEST(MahjongMatch, LifecycleCodes) {
    Table t("hhaa");
    const std::string id = t.match.match_id();
    EXPECT_EQ(t.match.next_round(), error("round_not_over"));
    // Going back to setup while already there succeeds but changes nothing, so the version must
    // stay the same.
    const int64_t version = t.match.version();
    EXPECT_EQ(t.match.back_to_setup(), OK);
    EXPECT_EQ(t.match.version(), version);
    EXPECT_EQ(t.match.configure({{"variant", "dongbei"}, {"turnSeconds", 30.0}}), OK);
    // `configure` was given two options, yet the result lists five: the others are filled in with
    // defaults.
    EXPECT_EQ(t.match.options(), (json{{"variant", "dongbei"}, {"timer", true}, {"turnSeconds", 30},
                                       {"sevenPairs", false}, {"hun", true}}));

    Deal win;
    // The dealer can win on the dealt hand, which ends a round with a single command.
    win.hands[0] = WINNING_14;
    t.deal(win);
    EXPECT_EQ(t.match.begin(t.now), error("game_in_progress"));
    EXPECT_EQ(t.match.configure({}), error("game_in_progress"));
    EXPECT_EQ(t.match.back_to_setup(), error("round_not_over"));
    EXPECT_EQ(t.match.next_round(), error("round_not_over"));
    EXPECT_EQ(t.act(0, "zimo"), OK);
    ASSERT_EQ(t.phase(), GameRound::GAME_OVER);

    EXPECT_EQ(t.match.next_round(), OK);
    EXPECT_EQ(t.match.deal_id(), 2);
    EXPECT_TRUE(t.match.dealing());
    // The second deal has its own hold, and the win is accepted only once that is over.
    t.tick(MahjongMatch::DEAL_MS);
    EXPECT_EQ(t.act(0, "zimo"), OK);  // the dealer won, so deals again from the same wall
    // Kept to show that the return to setup leaves the decision id as it was; the deal id stays at
    // 2 likewise.
    const int64_t decision = t.match.decision_id();
    EXPECT_EQ(t.match.back_to_setup(), OK);
    const json setup = t.view(1);
    EXPECT_EQ(keys_of(setup), (std::set<std::string>{"setup", "selfSeat", "seats", "options", "version", "decisionId",
                                                     "dealId", "matchId"}));
    EXPECT_TRUE(setup["setup"]);
    EXPECT_EQ(setup["matchId"], id);
    EXPECT_EQ(setup["dealId"], 2);
    EXPECT_EQ(setup["decisionId"], decision);
    EXPECT_EQ(setup["seats"][2], (json{{"kind", "ai"}, {"memberId", ""}, {"name", "AI 1"}, {"avatar", "AI"}, {"online", true}}));

    EXPECT_EQ(t.match.begin(t.now, 2), OK);
    EXPECT_EQ(t.match.deal_id(), 3);
    EXPECT_EQ(t.round().dealer_seat(), 2);
    // Seat 0 had won twice by now, so 25000 shows that scores start afresh, although the match id
    // stays the same.
    EXPECT_EQ(t.round().players()[0].score, 25000);
    EXPECT_EQ(t.match.match_id(), id);
    // The id begins with the number that `Table` passed to `setup`, followed by one to six digits.
    EXPECT_TRUE(std::regex_match(id, std::regex("^1700000000-[0-9]{1,6}$")));
}

TEST(MahjongMatch, DiscardChecksInOrderAndRepeatsAnswerFromMemory) {
    Table t;
    // An unknown member is refused first, even before the question whether a match is running.
    EXPECT_EQ(t.match.submit_discard("m-stranger", "5:0", 0, "r1"), error("not_seated"));
    EXPECT_EQ(t.match.submit_discard("m-0", "5:0", t.match.decision_id(), "r2"), error("not_started"));
    Deal d;
    d.hands[0] = {5};
    t.rules->wall = d.wall();
    ASSERT_EQ(t.match.begin(t.now, 0), OK);
    // During the deal hold the round exists but still counts as not started.
    EXPECT_EQ(t.discard(0, 5), error("not_started"));
    t.tick(MahjongMatch::DEAL_MS);

    const int64_t current = t.match.decision_id();
    // The decision id is checked before turn and tile: this would be a good discard but for the
    // older id.
    EXPECT_EQ(t.match.submit_discard("m-0", "5:0", current - 1, "r-old"), error("stale_action"));
    EXPECT_EQ(t.match.submit_discard("m-1", "5:0", current, "r3"), error("not_your_turn"));
    EXPECT_EQ(t.match.submit_discard("m-0", "999:0", current, "r4"), error("tile_not_in_hand"));
    // The filler never adds a second 5 beside a wished one, so copy 1 does not exist.
    EXPECT_EQ(t.match.submit_discard("m-0", "5:1", current, "r5"), error("tile_not_in_hand"));
    // A failure is remembered too: the same request id stays refused.
    EXPECT_EQ(t.match.submit_discard("m-0", "5:0", current, "r-old"), error("stale_action"));
    EXPECT_EQ(t.round().players()[0].discards.size(), 0u);

    EXPECT_EQ(t.match.submit_discard("m-0", "5:0", current, "r6"), OK);
    // The repeated request gets the first answer again without acting again; the single discard
    // and the 13 tiles below prove it.
    EXPECT_EQ(t.match.submit_discard("m-0", "5:0", current, "r6"), OK);
    EXPECT_EQ(t.round().players()[0].discards, std::vector<int>{5});
    EXPECT_EQ(t.hand(0).size(), 13u);
}

TEST(MahjongMatch, RefusedDiscardKeepsTheOwnOfferOpen) {
    Table t;
    Deal d;
    // Four 7s give the dealer a kong offer on the dealt hand, so the round opens in the responding
    // phase rather than the discarding one.
    d.hands[0] = {7, 7, 7, 7, 316};
    t.deal(d);
    ASSERT_EQ(t.phase(), GameRound::RESPONDING);
    // The tile has to be checked before the offer is passed, otherwise a mistyped discard would
    // cost the seat its kong.
    EXPECT_EQ(t.discard(0, 999), error("tile_not_in_hand"));
    ASSERT_EQ(t.phase(), GameRound::RESPONDING);
    EXPECT_EQ(t.view(0)["pending_actions"][0]["actions"], json({"an_gang", "pass"}));
    // A good discard passes the offer and throws the tile.
    EXPECT_EQ(t.discard(0, 316), OK);
    EXPECT_EQ(t.round().players()[0].discards, std::vector<int>{316});
}

TEST(MahjongMatch, TwoWinsOnOneDiscardGoToTheNearestSeatWithOnePayment) {
    Table t;
    t.deal(two_wins_on_5());
    ASSERT_EQ(t.discard(0, 5), OK);
    ASSERT_EQ(t.phase(), GameRound::RESPONDING);
    // The claims window belongs to several seats at once, so the timer carries a special value
    // instead of a seat, and `mine` tells a viewer whether it is being waited for.
    EXPECT_EQ(t.timer(1)["seat"], MahjongMatch::CLAIMS_TIMER);
    EXPECT_TRUE(t.timer(1)["mine"]);
    EXPECT_FALSE(t.timer(3)["mine"]);
    EXPECT_EQ(t.view(0)["pending_actions"], json::array());
    EXPECT_EQ(t.view(1)["pending_actions"].size(), 1u);

    // The farther seat answers first on purpose: seat order from the discarder decides, not speed.
    EXPECT_EQ(t.act(2, "hu"), OK);
    EXPECT_TRUE(t.view(2)["decided"]);
    EXPECT_FALSE(t.view(1)["decided"]);
    EXPECT_EQ(t.act(2, "pass"), error("already_decided"));
    ASSERT_EQ(t.phase(), GameRound::RESPONDING);  // nothing happens before every seat decided
    // Read before the win, since `winner_hand` is expected to hold the concealed tiles without the
    // claimed 5, which stands in `win_tile`.
    const std::vector<int> winner_hand = t.hand(1);
    EXPECT_EQ(t.act(1, "hu"), OK);

    ASSERT_EQ(t.phase(), GameRound::GAME_OVER);
    EXPECT_EQ(t.round().win_seat(), 1);
    const json result = t.view(3)["round_result"];
    const int paid = result["score_changes"][1];
    EXPECT_GT(paid, 0);
    // The discarder alone pays and the changes add up to zero; seat 2 gets nothing for its own
    // valid win.
    EXPECT_EQ(result["score_changes"], json({-paid, paid, 0, 0}));
    EXPECT_EQ(result["winner_hand"], winner_hand);
    EXPECT_EQ(result["winner_melds"], json::array());
    EXPECT_EQ(result["win_tile"], 5);
    EXPECT_EQ(t.act(2, "hu"), error("action_not_available"));
    expect_private(t.match);
}

TEST(MahjongMatch, PengBeatsTheNextSeatsChiAndEarlyDecisionsWait) {
    Table t;
    t.deal(chi_and_peng_on_5());
    ASSERT_EQ(t.discard(0, 5), OK);
    EXPECT_EQ(t.act(2, "peng"), OK);
    // A choice must match an offered option in order and in type: 4, 6, 5 and the text "4,5,6" are
    // both refused. A refusal does not use up the decision, so the correct chi below is still
    // accepted.
    EXPECT_EQ(t.act(1, "chi", json({4, 6, 5})), error("invalid_choice"));
    EXPECT_EQ(t.act(1, "chi", "4,5,6"), error("invalid_choice"));
    EXPECT_EQ(t.act(1, "gang"), error("action_not_available"));
    ASSERT_EQ(t.phase(), GameRound::RESPONDING);
    // Numbers are compared by value, so 4.0 stands for 4. This is the last open decision and
    // settles the claim.
    EXPECT_EQ(t.act(1, "chi", json({4.0, 5, 6})), OK);
    ASSERT_EQ(t.phase(), GameRound::DISCARDING);
    EXPECT_EQ(t.round().current_seat(), 2);
    EXPECT_EQ(t.round().players()[2].melds[0].type, "peng");
    EXPECT_TRUE(t.round().players()[1].melds.empty());
    // A peng takes the thrown tile and draws none, so the seat discards without a drawn tile.
    EXPECT_EQ(t.view(2)["drawnTile"], -1);
}

TEST(MahjongMatch, WhenEverySeatPassesTheNextSeatDraws) {
    Table t;
    t.deal(chi_and_peng_on_5());
    ASSERT_EQ(t.discard(0, 5), OK);
    EXPECT_EQ(t.act(1, "pass"), OK);
    EXPECT_EQ(t.act(2, "pass"), OK);
    ASSERT_EQ(t.phase(), GameRound::DRAWING);
    EXPECT_EQ(t.round().current_seat(), 1);
    EXPECT_EQ(t.timer(1)["seat"], MahjongMatch::NO_TIMER);
    // One millisecond short of the delay nothing may happen; the next one brings the draw and
    // takes the hand from 13 to 14 tiles.
    t.tick(MahjongMatch::DRAW_DELAY_MS - 1);
    EXPECT_EQ(t.phase(), GameRound::DRAWING);
    t.tick(1);
    EXPECT_EQ(t.phase(), GameRound::DISCARDING);
    EXPECT_EQ(t.hand(1).size(), 14u);
}

TEST(MahjongMatch, ViewsShowOnlyWhatTheSeatMaySee) {
    Table t;
    Deal d;
    d.hands[0] = {7, 7, 7, 7, 316};
    d.hands[1] = {105, 105, 105};
    d.replacements = {209};
    t.deal(d);
    const json hand_view = t.view(1)["hand"];
    std::vector<std::string> ids;
    for (const json& tile : hand_view) {
        if (tile["tile"] == 105) ids.push_back(tile["id"]);
    }
    // Copies of a tile are numbered from 0 within the hand, which gives each tile an id that a
    // discard can name.
    EXPECT_EQ(ids, (std::vector<std::string>{"105:0", "105:1", "105:2"}));
    EXPECT_EQ(t.view(1)["pending_actions"], json::array());

    EXPECT_EQ(t.act(0, "an_gang", 7.0), OK);
    EXPECT_EQ(t.view(0)["players"][0]["melds"][0]["tiles"], json({7, 7, 7, 7}));
    // Others learn that there is a concealed kong of four tiles, but not which tile.
    EXPECT_EQ(t.view(1)["players"][0]["melds"][0], (json{{"type", "an_gang"}, {"tiles", {-1, -1, -1, -1}}}));
    EXPECT_EQ(t.view(0)["drawnTile"], 209);  // the kong's replacement
    // The replacement is private as well: seat 1 reads -1 where the owner reads 209.
    EXPECT_EQ(t.view(1)["drawnTile"], -1);
    const json view = t.view(2);
    for (const char* key : {"phase", "current_seat", "dealer_seat", "round_wind", "round_number", "remaining",
                            "last_discard", "win_seat", "rules", "players", "pending_actions", "round_result"}) {
        EXPECT_TRUE(view.contains(key)) << key;
    }
    EXPECT_FALSE(view.contains("wildcard"));
    EXPECT_FALSE(view["setup"]);
    EXPECT_EQ(view["selfSeat"], 2);
    EXPECT_EQ(view["seats"].size(), 4u);
    EXPECT_EQ(view["version"], t.match.version());
    EXPECT_EQ(view["decisionId"], t.match.decision_id());
    expect_private(t.match);
}

TEST(MahjongMatch, SelfDrawnWinShowsNoWinTile) {
    Table t;
    t.deal(seat_1_draws(104, READY_ON_104));
    ASSERT_EQ(t.discard(0, 316), OK);
    t.tick(MahjongMatch::DRAW_DELAY_MS);
    EXPECT_EQ(t.view(1)["drawnTile"], 104);
    EXPECT_EQ(t.view(1)["pending_actions"][0]["actions"], json({"zimo", "pass"}));
    EXPECT_EQ(t.act(1, "zimo"), OK);
    const json result = t.view(0)["round_result"];
    // In a self-drawn win the tile is already among the 14 of the hand, so -1 keeps it from being
    // counted twice.
    EXPECT_EQ(result["win_tile"], -1);
    EXPECT_EQ(result["winner_hand"].size(), 14u);
    EXPECT_EQ(t.view(1)["drawnTile"], 104);
}

TEST(MahjongMatch, PacingWithAManualClock) {
    Table t;
    // The wall is set by hand here because `deal` would tick past the hold that this test looks
    // at.
    t.rules->wall = seat_1_draws(311).wall();
    const int64_t start = t.now;
    ASSERT_EQ(t.match.begin(start, 0), OK);
    EXPECT_TRUE(t.view(0)["dealing"]);
    EXPECT_EQ(t.timer(0)["seat"], MahjongMatch::NO_TIMER);
    t.tick(MahjongMatch::DEAL_MS - 1);
    EXPECT_EQ(t.discard(0, 316), error("not_started"));
    const int64_t decision = t.match.decision_id();
    t.tick(1);
    EXPECT_FALSE(t.view(0)["dealing"]);
    // The id moves on when the hold ends, so a command prepared with an id from the hold is stale
    // afterwards.
    EXPECT_GT(t.match.decision_id(), decision);
    EXPECT_EQ(t.timer(0), (json{{"seat", 0}, {"remainingMs", 20000}, {"totalMs", 20000}, {"mine", true}, {"unlimited", false}}));
    EXPECT_FALSE(t.timer(1)["mine"]);
    t.tick(5000);
    EXPECT_EQ(t.timer(0)["remainingMs"], 15000);

    // The dealer's offer of a kong is timed min(12000, turn).
    Table offer("hhhh", {{"turnSeconds", 15}});
    Deal kong;
    kong.hands[0] = {7, 7, 7, 7};
    offer.deal(kong);
    // The turn lasts 15000 ms here, so 12000 is the smaller of the two and applies.
    EXPECT_EQ(offer.timer(0)["totalMs"], 12000);

    // Claims window: 8000 ms.
    Table claims;
    claims.deal(chi_and_peng_on_5());
    ASSERT_EQ(claims.discard(0, 5), OK);
    EXPECT_EQ(claims.timer(1)["totalMs"], 8000);
    claims.tick(7999);
    EXPECT_EQ(claims.phase(), GameRound::RESPONDING);
    claims.tick(1);
    EXPECT_EQ(claims.phase(), GameRound::DRAWING);  // both passed on time-out

    // Instant: no hold and no draw delay.
    Table quick;
    // Must be set before `begin`, which is where the deal hold would start.
    quick.match.instant = true;
    quick.rules->wall = seat_1_draws(311).wall();
    ASSERT_EQ(quick.match.begin(quick.now, 0), OK);
    EXPECT_FALSE(quick.match.dealing());
    ASSERT_EQ(quick.discard(0, 316), OK);
    // The draw still needs a tick to happen, but no time has to pass.
    quick.tick(0);
    EXPECT_EQ(quick.phase(), GameRound::DISCARDING);
}

TEST(MahjongMatch, TimerOffIsUnlimitedExceptForOfflineHumans) {
    Table t("hhhh", {{"timer", false}});
    t.deal(chi_and_peng_on_5());
    EXPECT_EQ(t.timer(0)["totalMs"], MahjongMatch::NO_LIMIT_MS);
    // `unlimited` accompanies the very large limit, so a viewer need not recognise the number.
    EXPECT_TRUE(t.timer(0)["unlimited"]);
    ASSERT_EQ(t.discard(0, 5), OK);
    EXPECT_EQ(t.timer(1)["totalMs"], MahjongMatch::NO_LIMIT_MS);
    EXPECT_TRUE(t.timer(1)["unlimited"]);
    // An offline human still passes 1500 ms after the window opened; the online one waits.
    t.match.set_online("m-2", false);
    t.tick(MahjongMatch::OFFLINE_MS);
    EXPECT_TRUE(t.view(2)["decided"]);
    // Half of the limit passes and the window stays open, held by seat 1 alone.
    t.tick(MahjongMatch::NO_LIMIT_MS / 2);
    ASSERT_EQ(t.phase(), GameRound::RESPONDING);
    EXPECT_EQ(t.act(1, "pass"), OK);
    // Seat 1 draws while offline: its turn lasts 1500 ms.
    t.match.set_online("m-1", false);
    t.tick(MahjongMatch::DRAW_DELAY_MS);
    // An offline seat gets a real limit even with the timer off, and `unlimited` turns false with
    // it.
    EXPECT_EQ(t.timer(1), (json{{"seat", 1}, {"remainingMs", 1500}, {"totalMs", 1500}, {"mine", true}, {"unlimited", false}}));
    t.tick(MahjongMatch::OFFLINE_MS);
    EXPECT_EQ(t.round().players()[1].discards.size(), 1u);
}

TEST(MahjongMatch, OfflineSeatsPlayOnShortLimits) {
    Table t;
    t.deal(chi_and_peng_on_5());
    t.tick(15000);
    t.match.set_online("m-0", false);
    // 5000 ms of the turn were left, and going offline cuts them to 1500.
    EXPECT_EQ(t.timer(0)["remainingMs"], 1500);
    t.match.set_online("m-0", true);  // coming back does not lengthen the limit
    t.tick(1499);
    EXPECT_TRUE(t.round().players()[0].discards.empty());
    t.tick(1);
    EXPECT_EQ(t.round().players()[0].discards.size(), 1u);
    // An offline seat 18.5 s into its turn keeps the earlier deadline.
    Table late;
    late.deal(chi_and_peng_on_5());
    late.tick(18900);
    late.match.set_online("m-0", false);
    // 20000 - 18900 leaves 1100, already below 1500; going offline may shorten a limit but never
    // extend it.
    EXPECT_EQ(late.timer(0)["remainingMs"], 1100);
}

TEST(MahjongMatch, TimeOutsPlayTheDrawnTileTheOfferedWinOrTheAIsChoice) {
    Table t;
    t.deal(seat_1_draws(311));
    ASSERT_EQ(t.discard(0, 316), OK);
    t.tick(MahjongMatch::DRAW_DELAY_MS);
    ASSERT_EQ(t.view(1)["drawnTile"], 311);
    t.tick(19999);
    EXPECT_EQ(t.round().players()[1].discards.size(), 0u);
    t.tick(1);
    // A turn that runs out throws the tile just drawn, here 311, and leaves the rest of the hand
    // alone.
    EXPECT_EQ(t.round().players()[1].discards, std::vector<int>{311});

    Table peng;
    peng.deal(chi_and_peng_on_5());
    ASSERT_EQ(peng.discard(0, 5), OK);
    ASSERT_EQ(peng.act(1, "pass"), OK);
    ASSERT_EQ(peng.act(2, "peng"), OK);
    const std::vector<int> hand = peng.hand(2);
    // After a peng there is no drawn tile to throw, so the AI chooses. `choose_discard` returns a
    // position, which is turned into a tile before the time-out changes the hand.
    const int expected = hand[size_t(jz::JorviZetAI().choose_discard(hand))];
    peng.tick(20000);
    EXPECT_EQ(peng.round().players()[2].discards, std::vector<int>{expected});

    Table win;
    win.deal(seat_1_draws(104, READY_ON_104));
    ASSERT_EQ(win.discard(0, 316), OK);
    win.tick(MahjongMatch::DRAW_DELAY_MS);
    EXPECT_EQ(win.timer(1)["totalMs"], 12000);
    // An offered win is taken when time runs out, not passed up.
    win.tick(12000);
    ASSERT_EQ(win.phase(), GameRound::GAME_OVER);
    EXPECT_EQ(win.round().win_seat(), 1);
}

TEST(MahjongMatch, AISeatsThinkBetweenHalfASecondAndASecondAndAHalf) {
    Table t("aaaa");
    Deal d;
    t.rules->wall = d.wall();
    ASSERT_EQ(t.match.begin(t.now, 0), OK);
    t.tick(MahjongMatch::DEAL_MS);
    std::set<int64_t> waits;
    // Twelve steps cover draws and AI turns alike; the test for the end of the game stops the loop
    // early should somebody win.
    for (int turn = 0; turn < 12 && t.phase() != GameRound::GAME_OVER; ++turn) {
        if (t.phase() == GameRound::DRAWING) {
            EXPECT_EQ(t.run_until([&] { return t.phase() != GameRound::DRAWING; }), MahjongMatch::DRAW_DELAY_MS);
            continue;
        }
        // A changed decision id is the sign that the AI has acted.
        const int64_t decision = t.match.decision_id();
        const int64_t waited = t.run_until([&] { return t.match.decision_id() != decision; });
        EXPECT_GE(waited, MahjongMatch::AI_MIN_MS);
        EXPECT_LE(waited, MahjongMatch::AI_MAX_MS);
        waits.insert(waited);
    }
    // At least two different waits must appear, so a fixed delay within the bounds would fail.
    EXPECT_GT(waits.size(), 1u);
}

TEST(MahjongMatch, HandOverToAIDuringTheSeatsTurn) {
    Table t;
    t.deal(chi_and_peng_on_5());
    t.tick(3000);
    t.match.hand_over_to_ai("m-0");
    // The seat keeps its avatar and gains " (AI)" in its name, but loses the member id, so the
    // former player can no longer be found or act.
    EXPECT_EQ(t.match.seats()[0], (json{{"kind", "ai"}, {"memberId", ""}, {"name", "P0 (AI)"}, {"avatar", "C01"}, {"online", true}}));
    EXPECT_EQ(t.match.seat_of("m-0"), -1);
    EXPECT_EQ(t.match.human_seats(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(t.discard(0, 5), error("not_seated"));
    // The wait is measured from the hand-over, not from the start of the turn 3000 ms earlier.
    const int64_t waited = t.run_until([&] { return !t.round().players()[0].discards.empty(); });
    EXPECT_GE(waited, MahjongMatch::AI_MIN_MS);
    EXPECT_LE(waited, MahjongMatch::AI_MAX_MS);

    // A decision made before the hand-over stands.
    Table w;
    w.deal(chi_and_peng_on_5());
    ASSERT_EQ(w.discard(0, 5), OK);
    ASSERT_EQ(w.act(2, "peng"), OK);
    w.match.hand_over_to_ai("m-2");
    // Long enough for an AI to act, yet inside the 8000 ms window, so seat 1 can still decide.
    w.tick(2000);
    ASSERT_EQ(w.phase(), GameRound::RESPONDING);
    EXPECT_EQ(w.act(1, "chi", json({4, 5, 6})), OK);
    EXPECT_EQ(w.round().players()[2].melds[0].type, "peng");
}

TEST(MahjongMatch, ResponseWindowFromTheRoomsSeconds) {
    const std::vector<std::pair<json, int64_t>> cases{
        {json::object(), 8000}, {{{"responseSeconds", 2}}, 3000}, {{{"responseSeconds", 45}}, 30000},
        {{{"responseSeconds", 12.7}}, 12000}, {{{"responseSeconds", "20"}}, 8000}, {{{"responseSeconds", -1e300}}, 3000}};
    // Seconds are held between 3 and 30 and cut to whole ones, so 12.7 gives 12000 ms, while the
    // text "20" counts as no number and leaves 8000. The value -1e300 fits no integer type, so it
    // must be limited before it is converted.
    for (const auto& [options, ms] : cases) {
        MahjongMatch match(1);
        match.setup(seats_of("haaa"), options, 1);
        EXPECT_EQ(match.response_ms(), ms) << options.dump();
        // The window length is kept apart from the options that the match reports.
        EXPECT_FALSE(match.options().contains("responseSeconds"));
    }
}

TEST(MahjongMatch, CommandsFromTheHostRouteByType) {
    MahjongMatch match(3);
    match.setup(seats_of("hhaa"), {{"variant", "dongbei"}}, 1);
    EXPECT_EQ(match.command("m-0", "MJ_CONFIG", {{"options", {{"variant", "standard"}, {"sevenPairs", true}}}}, "r1", 0), OK);
    EXPECT_TRUE(match.options()["sevenPairs"]);
    // Whether a match is running is checked before the payload, which here has no decision id.
    EXPECT_EQ(match.command("m-1", "MJ_DISCARD", {{"tile", 5}}, "r2", 0), error("not_started"));
    EXPECT_EQ(match.command("m-0", "MJ_NEXT", json::object(), "r3", 0), error("round_not_over"));
    EXPECT_EQ(match.command("m-0", "MJ_BEGIN", json::object(), "r4", 500), OK);
    // Unlike a discard, a repeated begin is not answered from memory: the same request id now
    // meets a running game.
    EXPECT_EQ(match.command("m-0", "MJ_BEGIN", json::object(), "r4", 500), error("game_in_progress"));
    EXPECT_EQ(match.command("m-1", "MJ_ACTION", {{"action", "hu"}, {"decisionId", "x"}}, "r5", 600), error("not_started"));
    match.tick(500 + MahjongMatch::DEAL_MS);
    // A missing decision id is treated like an outdated one.
    EXPECT_EQ(match.command("m-1", "MJ_ACTION", {{"action", "hu"}}, "r6", 3200), error("stale_action"));
    EXPECT_EQ(match.command("m-0", "MJ_SETUP", json::object(), "r7", 3200), error("round_not_over"));
    EXPECT_EQ(match.command("m-0", "MJ_VIEW", json::object(), "r8", 3200), error("unknown_command"));
    EXPECT_EQ(match.view_for_member("m-1", 0).value()["selfSeat"], 1);
    // A member without a seat gets no view at all rather than a reduced one.
    EXPECT_FALSE(match.view_for_member("m-9", 0).has_value());
}
