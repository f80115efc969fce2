/*
 * Drives the round engine move by move on prepared walls, so that each test knows the tiles that
 * matter in every hand and draw. A Deal names the wanted hands, draws and replacement tiles; Table
 * hands its wall to a Stacked rule set, starts the round and keeps the last signalled state with a
 * count of signals. The tests then follow the phases, drawing, answering offers and discarding,
 * and compare melds, scores and the result JSON. Tile ids are grouped by hundreds, with winds and
 * other honours from 310 to 316.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "MahjongFixtures.h"
#include "JsonRead.h"
#include "GameRound.h"
#include "ClassicRuleSet.h"
#include "JorviZetRuleSet.h"

using jz::GameRound;
using jz::Meld;
using jz::test::Deal;
using jz::test::Stacked;
using jz::test::expect_all_tiles;
using json = nlohmann::json;
using Names = std::vector<std::string>;

namespace {

// A ready hand of four sets waiting on 104 for its pair.
const std::vector<int> READY_ON_104{1, 2, 3, 4, 5, 6, 7, 8, 9, 201, 202, 203, 104};

// A round on a stacked wall together with everything a test observes about it. The callback
// captures this, so a Table must stay where it was built and not be copied or moved.
template <class Rules = jz::ClassicRuleSet>
struct Table {
    jz::GameRandom random{1};
    std::shared_ptr<Stacked<Rules>> rules = std::make_shared<Stacked<Rules>>();
    // Members are initialised in declaration order, so random and rules have to stand above the
    // round that is built from them.
    GameRound round{random, rules};
    int signals = 0;
    json last;

    Table() {
        round.on_state_changed([this](const json& state) {
            ++signals;
            last = state;
        });
    }
    void deal(const Deal& deal, int wind = 0, int number = 1) {
        // The wall must be in place before the round starts. Tests that go on to another hand
        // likewise set rules->wall before start_next_round.
        rules->wall = deal.wall();
        ASSERT_TRUE(round.start_round({"A", "B", "C", "D"}, deal.dealer, wind, number));
    }
    // The current seat discards one tile of that id.
    bool discard(int tile) {
        // The position found in get_my_hand is passed on as the discard index, so both calls must
        // see the hand in the same order. A tile that is not held returns false without touching
        // the round.
        auto hand = round.get_my_hand(round.current_seat());
        auto it = std::find(hand.begin(), hand.end(), tile);
        return it != hand.end() && round.discard_tile(int(it - hand.begin()));
    }
    const json& result() const { return round.last_round_result(); }
    Names actions_of(int seat) const {
        for (const auto& p : round.pending_actions())
            if (p.seat == seat) return p.actions;
        // A seat without an offer gives an empty list, which differs from any real offer because
        // those end in "pass".
        return {};
    }
};

}  // namespace

TEST(GameRound, StartDealsAndNamesTheSeats) {
    jz::GameRandom random(5);
    GameRound round(random);
    int signals = 0;
    round.on_state_changed([&](const json&) { ++signals; });
    EXPECT_EQ(round.get_state()["phase"], GameRound::INIT);
    EXPECT_EQ(round.get_state()["remaining"], 0);
    // Two names for four seats, one of them empty: empty and absent names alike become "Player"
    // plus the seat number counted from 1.
    ASSERT_TRUE(round.start_round({"Ann", ""}, 2, 0, 1));
    EXPECT_EQ(signals, 1);
    json state = round.get_state();
    EXPECT_EQ(state["rules"]["ruleId"], "classic");
    // Counts what can still be drawn once the dealer has the fourteenth tile; UsedUpWallIsADraw
    // makes exactly this many draws.
    EXPECT_EQ(state["remaining"], 69);
    EXPECT_EQ(state["dealer_seat"], 2);
    EXPECT_EQ(state["current_seat"], 2);
    // The wall is shuffled here, so the dealer may hold an offer, such as a concealed kong, before
    // the first discard.
    EXPECT_TRUE(round.phase() == GameRound::DISCARDING || round.phase() == GameRound::RESPONDING);
    Names names;
    for (int seat = 0; seat < 4; ++seat) {
        const json& p = state["players"][seat];
        names.push_back(p["nickname"]);
        EXPECT_EQ(p["score"], 25000);
        EXPECT_EQ(p["concealed"], seat == 2 ? 14 : 13);
        auto hand = round.get_my_hand(seat);
        EXPECT_TRUE(std::is_sorted(hand.begin(), hand.end()));
        // Only counts of concealed tiles leave the engine.
        std::vector<std::string> keys;
        for (auto it = p.begin(); it != p.end(); ++it) keys.push_back(it.key());
        // The exact key list makes the test fail if a player's tiles are ever added to the shared
        // state. JSON objects iterate in key order, hence the alphabetical list.
        EXPECT_EQ(keys, (Names{"concealed", "discards", "melds", "nickname", "score"}));
    }
    EXPECT_EQ(names, (Names{"Ann", "Player 2", "Player 3", "Player 4"}));
    EXPECT_TRUE(round.get_my_hand(7).empty());
    EXPECT_TRUE(round.get_my_hand(-1).empty());
    expect_all_tiles(round);
    // Dealer and wind run from 0 to 3 and the number from 1 to 4; each tuple breaks one of these
    // bounds by one.
    for (auto bad : {std::tuple{4, 0, 1}, {-1, 0, 1}, {0, 4, 1}, {0, -1, 1}, {0, 0, 0}, {0, 0, 5}}) {
        auto [dealer, wind, number] = bad;
        GameRound fresh(random);
        EXPECT_FALSE(fresh.start_round({}, dealer, wind, number));
        EXPECT_EQ(fresh.phase(), GameRound::INIT);
    }
    EXPECT_FALSE(round.start_round({}, 0, 0, 1));  // a hand is running
}

TEST(GameRound, ClaimsOnADiscard) {
    Table t;
    Deal d;
    d.hands[0] = {104};
    // The pair of 104 allows a peng, and 105 with 106 a chi. The four 5s are there to show that a
    // concealed kong is not offered on another seat's discard.
    d.hands[1] = {5, 5, 5, 5, 104, 104, 105, 106};
    t.deal(d);
    ASSERT_EQ(t.round.phase(), GameRound::DISCARDING);
    ASSERT_TRUE(t.discard(104));
    ASSERT_EQ(t.round.phase(), GameRound::RESPONDING);
    ASSERT_EQ(t.round.pending_actions().size(), 1u);
    const auto& offer = t.round.pending_actions()[0];
    EXPECT_EQ(offer.seat, 1);
    EXPECT_EQ(offer.actions, (Names{"peng", "chi", "pass"}));
    EXPECT_EQ(t.last["pending_actions"][0], (json{{"seat", 1}, {"actions", {"peng", "chi", "pass"}},
                                                  {"chi_options", {{104, 105, 106}}}}));
    // While claims are open the current seat is still the discarder; it moves only when a claim is
    // taken or all have passed.
    EXPECT_EQ(t.round.current_seat(), 0);
    EXPECT_EQ(t.round.players()[0].discards, std::vector<int>{104});

    // The peng takes the discard off the table; four equal tiles bring no offer until a draw.
    ASSERT_TRUE(t.round.process_action(1, "peng"));
    EXPECT_TRUE(t.round.players()[0].discards.empty());
    EXPECT_EQ(t.round.players()[1].melds, (jz::Melds{{Meld::PENG, {104, 104, 104}}}));
    EXPECT_EQ(t.round.current_seat(), 1);
    EXPECT_EQ(t.round.phase(), GameRound::DISCARDING);
    EXPECT_TRUE(t.round.pending_actions().empty());
    EXPECT_TRUE(t.round.last_discard().empty());
    expect_all_tiles(t.round);

    // A discard nobody can claim moves straight to the next seat's draw.
    ASSERT_TRUE(t.discard(106));
    EXPECT_EQ(t.round.phase(), GameRound::DRAWING);
    EXPECT_EQ(t.round.current_seat(), 2);
}

TEST(GameRound, ChiAndPassingClaims) {
    Table t;
    Deal d;
    d.hands[0] = {104};
    // With 103, 105 and 106 in hand, the discarded 104 can be the low tile of 104-105-106 or the
    // middle of 103-104-105. The run 102-103-104 would need a 102, so choosing it is refused
    // below.
    d.hands[1] = {103, 105, 106};
    d.hands[3] = READY_ON_104;
    t.deal(d);
    ASSERT_TRUE(t.discard(104));
    EXPECT_EQ(t.actions_of(3), (Names{"hu", "pass"}));
    EXPECT_EQ(t.round.pending_actions()[0].seat, 3);  // hu listed first
    EXPECT_EQ(t.round.pending_actions()[1].chi_options,
              (std::vector<jz::ChiOption>{{104, 105, 106}, {103, 104, 105}}));
    // A pass removes only that seat's own offer, so the round keeps waiting for seat 1.
    ASSERT_TRUE(t.round.process_action(3, "pass"));
    EXPECT_EQ(t.round.phase(), GameRound::RESPONDING);
    EXPECT_FALSE(t.round.process_action(1, "chi", json{102, 103, 104}));
    // A number with a zero fraction is accepted as a tile, while RefusalsChangeNothing shows 6.5
    // being turned down.
    ASSERT_TRUE(t.round.process_action(1, "chi", json{103.0, 104, 105}));
    EXPECT_EQ(t.round.players()[1].melds, (jz::Melds{{Meld::CHI, {103, 104, 105}}}));
    // Thirteen tiles less the two laid down with the discard; the claimant now discards without
    // drawing.
    EXPECT_EQ(t.round.get_my_hand(1).size(), 11u);
    EXPECT_TRUE(t.round.players()[0].discards.empty());
    expect_all_tiles(t.round);

    // Every claimant passing hands the draw to the seat after the discarder.
    Table all_pass;
    all_pass.deal(d);
    ASSERT_TRUE(all_pass.discard(104));
    // The seats answer in the opposite order to the list, which has seat 3 first: passes may come
    // in any order.
    ASSERT_TRUE(all_pass.round.process_action(1, "pass"));
    ASSERT_TRUE(all_pass.round.process_action(3, "pass"));
    EXPECT_EQ(all_pass.round.phase(), GameRound::DRAWING);
    EXPECT_EQ(all_pass.round.current_seat(), 1);
    EXPECT_EQ(all_pass.round.players()[0].discards, std::vector<int>{104});
}

TEST(GameRound, WinOnADiscardLeavesItOnTheTable) {
    Table t;
    Deal d;
    d.hands[0] = {104};
    d.hands[2] = READY_ON_104;
    t.deal(d);
    ASSERT_TRUE(t.discard(104));
    ASSERT_TRUE(t.round.process_action(2, "hu"));
    EXPECT_EQ(t.round.phase(), GameRound::GAME_OVER);
    EXPECT_EQ(t.round.win_seat(), 2);
    EXPECT_EQ(t.round.players()[0].discards, std::vector<int>{104});
    EXPECT_EQ(t.round.last_discard().tile, 104);
    const json& r = t.result();
    EXPECT_EQ(r["fan_names"], (Names{"平胡", "门清"}));
    EXPECT_EQ(r["winner_seat"], 2);
    EXPECT_EQ(r["loser_seat"], 0);
    // Only the discarder pays for a win on a discard, so the other two seats stay at zero.
    EXPECT_EQ(r["score_changes"], (std::vector<int>{-2000, 0, 2000, 0}));
    EXPECT_EQ(r["is_rob_gang"], false);
    EXPECT_EQ(r["is_match_over"], false);
    EXPECT_FALSE(r.contains("final_ranking"));
    EXPECT_EQ(t.last["players"][2]["score"], 27000);
    EXPECT_TRUE(t.round.pending_actions().empty());
    expect_all_tiles(t.round);
}

TEST(GameRound, OwnOffersAndSelfDrawnPayment) {
    Table t;
    Deal d;
    d.hands[0] = {316, 316, 316, 316};
    d.hands[1] = READY_ON_104;
    // Seat 1 is next after the dealer, so the first tile drawn from the wall completes its hand.
    d.draws = {104};
    t.deal(d);
    ASSERT_EQ(t.round.phase(), GameRound::RESPONDING);
    EXPECT_EQ(t.last["pending_actions"][0], (json{{"seat", 0},
                                                  {"actions", {"an_gang", "pass"}},
                                                  {"action_tiles", {{"an_gang", {316}}}},
                                                  {"self_turn", true}}));
    ASSERT_TRUE(t.round.process_action(0, "pass"));
    EXPECT_EQ(t.round.phase(), GameRound::DISCARDING);
    EXPECT_EQ(t.round.current_seat(), 0);
    // Seat 0 was dealt all four copies of 316, so no other seat can peng this one and the turn
    // passes on.
    ASSERT_TRUE(t.discard(316));
    ASSERT_EQ(t.round.draw_for_current(), 104);
    EXPECT_EQ(t.actions_of(1), (Names{"zimo", "pass"}));
    ASSERT_TRUE(t.round.process_action(1, "zimo"));
    const json& r = t.result();
    // First draw of a seat while nobody has a meld: the earthly hand.
    EXPECT_EQ(r["fan_names"], (Names{"平胡", "自摸", "门清", "地胡"}));
    EXPECT_EQ(r["payment_points"], 32000);
    // On a self-drawn win there is no single loser: the three others pay 32000 each, which makes
    // the 96000.
    EXPECT_EQ(r["loser_seat"], -1);
    EXPECT_EQ(r["is_self_draw"], true);
    EXPECT_EQ(r["score_changes"], (std::vector<int>{-32000, 96000, -32000, -32000}));
    EXPECT_EQ(t.round.players()[1].hand.size(), 14u);
}

TEST(GameRound, HeavenlyHandAndWinsOnReplacementTiles) {
    Table t;
    Deal d;
    // A dealer's hand may list fourteen tiles, so this one is complete before anything is drawn or
    // discarded.
    d.hands[0] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 102, 103, 104, 315, 315};
    t.deal(d);
    EXPECT_EQ(t.actions_of(0), (Names{"zimo", "pass"}));
    ASSERT_TRUE(t.round.process_action(0, "zimo"));
    EXPECT_EQ(t.result()["fan_names"], (Names{"平胡", "自摸", "门清", "天胡"}));
    EXPECT_EQ(t.result()["payment_points"], 48000);
    EXPECT_EQ(t.result()["score_changes"], (std::vector<int>{144000, -48000, -48000, -48000}));

    // A concealed kong, then the replacement completes the hand.
    Table k;
    Deal dk;
    // The kong takes the four 209s away and leaves three runs and a single 315, which the
    // replacement turns into the pair.
    dk.hands[0] = {209, 209, 209, 209, 1, 2, 3, 4, 5, 6, 102, 103, 104, 315};
    dk.replacements = {315};
    k.deal(dk);
    ASSERT_TRUE(k.round.process_action(0, "an_gang", 209));
    EXPECT_EQ(k.round.players()[0].melds, (jz::Melds{{Meld::AN_GANG, {209, 209, 209, 209}}}));
    EXPECT_EQ(k.actions_of(0), (Names{"zimo", "pass"}));
    // No ordinary draw has happened yet; the replacement tile alone lowers the count from 69 to
    // 68.
    EXPECT_EQ(k.last["remaining"], 68);
    ASSERT_TRUE(k.round.process_action(0, "zimo"));
    // A concealed kong is a meld: no heavenly hand.
    EXPECT_EQ(k.result()["fan_names"], (Names{"平胡", "自摸", "门清", "杠上开花"}));
}

// The added-kong flow: seat 1 pengs 104 from the dealer, later draws the fourth 104 and adds
// it; seat 3 waits on 104.
Deal added_kong_deal() {
    Deal d;
    d.hands[0] = {104};
    // Two 104s for the peng, and 316 as the tile to throw afterwards.
    d.hands[1] = {104, 104, 316};
    // Three runs, the pair of 310 and 102-103, so the hand waits on 104 both as a discard and as a
    // robbed tile.
    d.hands[3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 102, 103, 310, 310};
    // The peng skips seat 1's draw, so seats 2, 3 and 0 take the three 315s and the 104 reaches
    // seat 1.
    d.draws = {315, 315, 315, 104};
    d.replacements = {209};
    return d;
}

// Runs the deal up to the moment when jia_gang is declared and seat 3 may rob it; the next two
// tests answer with hu and with pass. An ASSERT that fails here leaves only this helper, not the
// calling test.
template <class T>
void play_to_added_kong(T& t) {
    t.deal(added_kong_deal());
    ASSERT_TRUE(t.discard(104));
    ASSERT_EQ(t.actions_of(3), (Names{"hu", "pass"}));
    ASSERT_TRUE(t.round.process_action(3, "pass"));
    ASSERT_TRUE(t.round.process_action(1, "peng"));
    ASSERT_TRUE(t.discard(316));
    // Three 315s lie in the draws, so at most one is in a hand and nobody can peng these discards.
    for (int seat : {2, 3, 0}) {
        ASSERT_EQ(t.round.current_seat(), seat);
        ASSERT_EQ(t.round.draw_for_current(), 315);
        ASSERT_TRUE(t.discard(315));
    }
    ASSERT_EQ(t.round.draw_for_current(), 104);
    ASSERT_EQ(t.actions_of(1), (Names{"jia_gang", "pass"}));
    ASSERT_TRUE(t.round.process_action(1, "jia_gang", 104));
}

TEST(GameRound, RobbingAnAddedKong) {
    Table t;
    play_to_added_kong(t);
    ASSERT_EQ(t.round.pending_actions().size(), 1u);
    EXPECT_EQ(t.last["pending_actions"][0], (json{{"seat", 3}, {"actions", {"hu", "pass"}}, {"rob_gang", true}}));
    EXPECT_EQ(t.last["last_discard"], (json{{"seat", 1}, {"tile", 104}, {"rob_gang", true}}));
    EXPECT_EQ(t.last["pending_gang"], (json{{"seat", 1}, {"tile", 104}, {"type", "jia_gang"}, {"waiting_seats", json::array()}}));
    // 13 dealt, less two for the peng and the 316, plus the drawn 104 makes 11. After the rob it
    // is 10.
    EXPECT_EQ(t.round.players()[1].hand.size(), 11u);  // the tile waits in the declarer's hand
    expect_all_tiles(t.round);
    ASSERT_TRUE(t.round.process_action(3, "hu"));
    const json& r = t.result();
    EXPECT_EQ(r["is_rob_gang"], true);
    EXPECT_EQ(r["loser_seat"], 1);
    EXPECT_EQ(r["fan_names"], (Names{"平胡", "门清", "抢杠胡"}));
    // The declarer pays alone, as a discarder would. With 抢杠胡 added the payment is 4000, twice the
    // 2000 of 平胡 and 门清 on a plain discard.
    EXPECT_EQ(r["score_changes"], (std::vector<int>{0, -4000, 0, 4000}));
    // The robbed tile went to the winner: the declarer no longer holds it.
    EXPECT_EQ(std::count(t.round.players()[1].hand.begin(), t.round.players()[1].hand.end(), 104), 0);
    EXPECT_EQ(t.round.players()[1].hand.size(), 10u);
    EXPECT_EQ(t.round.players()[1].melds[0].type, "peng");
    EXPECT_TRUE(t.last["pending_gang"].empty());
    expect_all_tiles(t.round);
}

TEST(GameRound, PassingARobCompletesTheKong) {
    Table t;
    play_to_added_kong(t);
    int before = t.signals;
    ASSERT_TRUE(t.round.process_action(3, "pass"));
    // The pass also finishes the kong and takes the replacement, yet all of that is reported as
    // one change.
    EXPECT_EQ(t.signals, before + 1);
    EXPECT_EQ(t.round.players()[1].melds, (jz::Melds{{Meld::JIA_GANG, {104, 104, 104, 104}}}));
    EXPECT_EQ(t.round.current_seat(), 1);
    EXPECT_EQ(t.round.phase(), GameRound::DISCARDING);
    auto hand = t.round.get_my_hand(1);
    // The fourth 104 leaves the hand for the meld and the replacement comes in, so the size stays
    // at 11.
    EXPECT_EQ(hand.size(), 11u);
    EXPECT_EQ(std::count(hand.begin(), hand.end(), 209), 1);  // the replacement
    EXPECT_TRUE(t.round.last_discard().empty());
    EXPECT_TRUE(t.round.pending_gang().empty());
    expect_all_tiles(t.round);
}

TEST(GameRound, FourKongsEndTheClassicHandOnly) {
    Deal d;
    d.hands[0] = {102, 102, 102, 102, 105, 105, 105, 105, 108, 108, 108, 108, 203, 316};
    // The hand starts with a single 203; the first three replacements bring the other copies, so
    // the fourth kong is possible only after the third. The 209 is taken only if play goes on
    // after the fourth.
    d.replacements = {203, 203, 203, 209};
    auto kong_all = [](auto& t) {
        for (int tile : {102, 105, 108, 203}) ASSERT_TRUE(t.round.process_action(0, "an_gang", tile)) << tile;
    };
    Table classic;
    classic.deal(d);
    kong_all(classic);
    EXPECT_EQ(classic.round.phase(), GameRound::GAME_OVER);
    // The whole object is compared, so a drawn hand's result must not carry winning details such
    // as fan_names, payment_points or is_rob_gang.
    EXPECT_EQ(classic.result(), (json{{"is_draw", true},
                                      {"winner_seat", -1},
                                      {"loser_seat", -1},
                                      {"fan", 0},
                                      {"base_points", 0},
                                      {"score_changes", {0, 0, 0, 0}},
                                      {"draw_reason", "four_gangs"},
                                      {"is_match_over", false}}));
    EXPECT_EQ(classic.round.get_my_hand(0), std::vector<int>{316});  // no replacement for the fourth

    Table<jz::MahjongRuleSet> base;
    base.deal(d);
    kong_all(base);
    EXPECT_EQ(base.round.phase(), GameRound::DISCARDING);
    EXPECT_EQ(base.round.get_my_hand(0), (std::vector<int>{209, 316}));
}

TEST(GameRound, FourEastWindsEndTheHandUnlessAMeldWasDeclared) {
    Deal d;
    for (auto& hand : d.hands) hand = {310};
    // Three different winds, so the draws give nobody a set or a kong before the 310s are thrown.
    d.draws = {311, 312, 313};
    Table t;
    t.deal(d);
    for (int seat = 0; seat < 4; ++seat) {
        // The dealer begins with fourteen tiles and discards first; the other seats have to draw.
        if (seat) ASSERT_GE(t.round.draw_for_current(), 0);
        ASSERT_TRUE(t.discard(310));
    }
    EXPECT_EQ(t.result()["draw_reason"], "four_winds");

    d.hands[0] = {310, 7, 7, 7, 7};
    d.replacements = {316};
    Table m;
    m.deal(d);
    // The concealed kong on the first turn is the only difference in play from the case above, and
    // the fourth 310 then simply passes the turn on.
    ASSERT_TRUE(m.round.process_action(0, "an_gang", 7));
    for (int seat = 0; seat < 4; ++seat) {
        if (seat) ASSERT_GE(m.round.draw_for_current(), 0);
        ASSERT_TRUE(m.discard(310));
    }
    EXPECT_EQ(m.round.phase(), GameRound::DRAWING);
}

TEST(GameRound, NineTerminalsOnlyOnTheDealersFirstTurn) {
    Deal d;
    // Nine different kinds of ones, nines and honours. Seat 1 has nine as well, so only the turn
    // can explain why it gets no such offer.
    d.hands[0] = {1, 9, 101, 109, 201, 209, 310, 311, 312};
    d.hands[1] = {1, 9, 101, 109, 201, 209, 313, 314, 315};
    Table t;
    t.deal(d);
    EXPECT_EQ(t.actions_of(0), (Names{"nine_terminals", "pass"}));
    Table later;
    later.deal(d);
    ASSERT_TRUE(later.round.process_action(0, "pass"));
    ASSERT_TRUE(later.discard(312));
    ASSERT_GE(later.round.draw_for_current(), 0);
    for (const auto& p : later.round.pending_actions()) EXPECT_FALSE(p.offers("nine_terminals"));
    ASSERT_TRUE(t.round.process_action(0, "nine_terminals"));
    EXPECT_EQ(t.result()["draw_reason"], "nine_terminals");
    // The base rule set has no such draw.
    Table<jz::MahjongRuleSet> base;
    base.deal(d);
    EXPECT_EQ(base.round.phase(), GameRound::DISCARDING);
}

TEST(GameRound, UsedUpWallIsADraw) {
    jz::GameRandom random(8);
    auto rules = std::make_shared<jz::MahjongRuleSet>();
    GameRound round(random, rules);
    ASSERT_TRUE(round.start_round({}, 0, 0, 1));
    // Pass every offer and discard the newest tile: the base rules never end early by draw rules.
    int draws = 0;
    while (round.phase() != GameRound::GAME_OVER) {
        if (round.phase() == GameRound::DRAWING) {
            // The call on the empty wall returns a negative value and ends the hand, so it is not
            // counted as a draw.
            if (round.draw_for_current() >= 0) ++draws;
        } else if (round.phase() == GameRound::DISCARDING) {
            ASSERT_TRUE(round.discard_tile(0));
        } else {
            auto pending = round.pending_actions().front();
            ASSERT_TRUE(round.process_action(pending.seat, "pass"));
        }
    }
    EXPECT_EQ(round.last_round_result()["draw_reason"], "wall_exhausted");
    // Every kong is passed, so no tile goes out as a replacement and all 69 come through ordinary
    // draws.
    EXPECT_EQ(draws, 69);
    EXPECT_EQ(round.get_state()["remaining"], 0);
}

// Wins decided up front: the dealer discards 104 at once and `winner` (not the dealer) takes it.
Deal dealer_feeds(int dealer, int winner) {
    Deal d;
    d.dealer = dealer;
    d.hands[size_t(dealer)] = {104};
    // If winner were the dealer, this would overwrite the hand that holds the 104 to be discarded.
    d.hands[size_t(winner)] = READY_ON_104;
    return d;
}

TEST(GameRound, DealerWindAndNumberMoveOn) {
    Table t;
    // Wind 0 with number 4 is East 4, the last hand before the wind changes.
    t.deal(dealer_feeds(2, 3), 0, 4);
    ASSERT_TRUE(t.discard(104));
    EXPECT_FALSE(t.round.start_next_round());  // the hand is still running
    ASSERT_TRUE(t.round.process_action(3, "hu"));
    // A non-dealer's win passes the deal to the winner; East 4 is followed by South 1.
    t.rules->wall = dealer_feeds(3, 1).wall();
    ASSERT_TRUE(t.round.start_next_round());
    EXPECT_EQ(t.round.dealer_seat(), 3);
    EXPECT_EQ(t.round.round_wind(), 1);
    EXPECT_EQ(t.round.round_number(), 1);
    EXPECT_EQ(t.last["players"][3]["score"], 27000);  // scores carry
    EXPECT_EQ(t.last["players"][3]["nickname"], "D");

    // A drawn hand keeps dealer, wind and number.
    ASSERT_TRUE(t.discard(104));
    ASSERT_TRUE(t.round.process_action(1, "pass"));
    // Seat 1 has passed its win, so the hand is played out with every offer declined. Any kind of
    // draw will do, since only is_draw is checked.
    while (t.round.phase() != GameRound::GAME_OVER) {
        if (t.round.phase() == GameRound::DRAWING) t.round.draw_for_current();
        else if (t.round.phase() == GameRound::DISCARDING) t.round.discard_tile(0);
        else t.round.process_action(t.round.pending_actions().front().seat, "pass");
    }
    EXPECT_TRUE(t.result()["is_draw"]);
    Deal heaven;
    heaven.dealer = 3;
    heaven.hands[3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 102, 103, 104, 315, 315};
    t.rules->wall = heaven.wall();
    ASSERT_TRUE(t.round.start_next_round());
    EXPECT_EQ(t.round.dealer_seat(), 3);
    EXPECT_EQ(t.round.round_wind(), 1);
    EXPECT_EQ(t.round.round_number(), 1);
    // So does a dealer's win.
    ASSERT_TRUE(t.round.process_action(3, "zimo"));
    // This wall only supplies the next deal; its prepared win is never played.
    t.rules->wall = dealer_feeds(3, 0).wall();
    ASSERT_TRUE(t.round.start_next_round());
    EXPECT_EQ(t.round.dealer_seat(), 3);
    EXPECT_EQ(t.round.round_number(), 1);
}

TEST(GameRound, MatchEndsInNorthFourAndRestarts) {
    Table t;
    // Wind 3 with number 4 is North 4. Seat 2 is not the dealer, so its win would move the deal on
    // and the match ends instead.
    t.deal(dealer_feeds(0, 2), 3, 4);
    ASSERT_TRUE(t.discard(104));
    ASSERT_TRUE(t.round.process_action(2, "hu"));
    EXPECT_EQ(t.result()["is_match_over"], true);
    // The scores are 23000, 25000, 27000 and 25000, so seats 1 and 3 tie behind seat 2.
    EXPECT_EQ(t.result()["final_ranking"], (std::vector<int>{2, 1, 3, 0}));  // equal scores: lower seat first
    int before = t.signals;
    EXPECT_FALSE(t.round.start_next_round());
    EXPECT_EQ(t.signals, before);
    ASSERT_TRUE(t.round.restart_match());
    // A restart goes back to dealer 0, East 1 and the starting scores but keeps the nicknames. It
    // also deals at once, which is why a second restart is refused.
    EXPECT_EQ(t.round.dealer_seat(), 0);
    EXPECT_EQ(t.round.round_wind(), 0);
    EXPECT_EQ(t.round.round_number(), 1);
    for (const auto& p : t.round.players()) EXPECT_EQ(p.score, 25000);
    EXPECT_EQ(t.round.players()[2].nickname, "C");
    EXPECT_FALSE(t.round.restart_match());  // only after a finished hand

    // A dealer's win in North 4 does not end the match.
    Table d;
    Deal heaven;
    heaven.hands[0] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 102, 103, 104, 315, 315};
    d.deal(heaven, 3, 4);
    ASSERT_TRUE(d.round.process_action(0, "zimo"));
    EXPECT_EQ(d.result()["is_match_over"], false);
}

TEST(GameRound, RefusalsChangeNothing) {
    Table t;
    Deal d;
    d.hands[0] = {316, 316, 316, 316, 8};
    d.hands[1] = {5, 5, 6, 7};
    t.deal(d);
    // The state shows only how many concealed tiles a seat has, so the hands are added to catch a
    // refused call that swaps or reorders tiles.
    auto snapshot = [&] {
        json all = t.round.get_state();
        for (int seat = 0; seat < 4; ++seat) all["hands"].push_back(t.round.get_my_hand(seat));
        return all;
    };
    // op returns true when the round refused the call. State, hands and signal count must then be
    // just as before.
    auto refused = [&](auto op, const char* what) {
        json before = snapshot();
        int signals = t.signals;
        EXPECT_TRUE(op()) << what;
        EXPECT_EQ(snapshot(), before) << what;
        EXPECT_EQ(t.signals, signals) << what;
    };
    auto& r = t.round;
    // Own offer open (RESPONDING): no discard, no draw, only listed actions with listed tiles.
    refused([&] { return !r.discard_tile(0); }, "discard while an offer is open");
    refused([&] { return r.draw_for_current() == -1; }, "draw in RESPONDING");
    refused([&] { return !r.process_action(1, "pass"); }, "seat without an offer");
    refused([&] { return !r.process_action(7, "pass"); }, "seat outside the table");
    refused([&] { return !r.process_action(-1, "pass"); }, "negative seat");
    refused([&] { return !r.process_action(0, "zimo"); }, "action not offered");
    refused([&] { return !r.process_action(0, "dance"); }, "unknown action");
    // Besides null, a string and an array, this tries a tile that is not listed, a fraction, and a
    // number far outside the range of int.
    for (json choice : {json(nullptr), json("316"), json(315), json(316.5), json::array({316}), json(1e300)})
        refused([&] { return !r.process_action(0, "an_gang", choice); }, choice.dump().c_str());
    refused([&] { return !r.start_next_round(); }, "next hand while running");
    refused([&] { return !r.restart_match(); }, "restart while running");
    ASSERT_TRUE(r.process_action(0, "pass"));
    refused([&] { return !r.process_action(0, "an_gang", 316); }, "offer already passed");
    // The dealer holds fourteen tiles, so the valid indexes are 0 to 13 and 14 is the first one
    // past the end.
    for (int index : {-1, 14, 1000}) refused([&] { return !r.discard_tile(index); }, "index outside the hand");
    ASSERT_TRUE(t.discard(8));
    ASSERT_EQ(t.actions_of(1), (Names{"chi", "pass"}));
    refused([&] { return !r.discard_tile(0); }, "discard while claims are open");
    refused([&] { return !r.process_action(1, "peng"); }, "peng not offered");
    refused([&] { return !r.process_action(2, "pass"); }, "seat without a claim");
    // 5-6-7 is a run seat 1 holds itself, but it lacks the discarded 8. The others have the wrong
    // length, element type or shape.
    for (json choice : {json(nullptr), json::array({6, 7}), json::array({"6", "7", "8"}), json::array({6, 7, 8, 9}),
                        json::array({5, 6, 7}), json::array({6.5, 7, 8}), json::object({{"a", 1}})})
        refused([&] { return !r.process_action(1, "chi", choice); }, choice.dump().c_str());
    // The right choice still works, so the refused attempts did not use up the offer.
    ASSERT_TRUE(r.process_action(1, "chi", json{6, 7, 8}));
}
