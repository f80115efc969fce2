/*
 * Checks the Dongbei rules from the choice of the wildcard through winning and claiming to
 * scoring. Fixed hands pin single rules, while a brute-force oracle in this file judges random and
 * wildcard-heavy hands independently of the rule set's own search. A rule set learns its wildcard
 * in on_hand_started, so each test that uses one must make that call before asking about hands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "DongbeiRuleSet.h"
#include "WinChecker.h"
#include "WildcardSamples.h"

using jz::DongbeiRuleSet;
using jz::Meld;
using jz::WinContext;
using json = nlohmann::json;
using Names = std::vector<std::string>;
using Tiles = std::vector<int>;

namespace {

// Wildcard 105 (the indicator 104 of dots).
constexpr int W = 105;

// Each tile of this wall is 104, so the indicator is 104 wherever it is read, and the wildcard
// becomes 105.
DongbeiRuleSet with_wildcard() {
    DongbeiRuleSet rules(json{{"hun", true}});
    rules.on_hand_started(jz::test::single_kind_wall(104));
    return rules;
}

using Counts = std::array<int, jz::MahjongTile::KINDS>;

// Sets using every tile, lowest kind first; with `need_triplet` one of them must be a triplet.
bool split(Counts& c, int sets, bool need_triplet) {
    // The lowest remaining kind must belong to some set, either a triplet or a run that it starts.
    // Trying these two is therefore a complete search, and the counts are put back after each
    // attempt.
    int k = 0;
    while (k < jz::MahjongTile::KINDS && c[k] == 0) ++k;
    // With no tile left, the split succeeds only if no set is owed and the triplet requirement has
    // been met.
    if (k == jz::MahjongTile::KINDS) return sets == 0 && !need_triplet;
    if (sets == 0) return false;
    bool ok = false;
    if (c[k] >= 3) {
        c[k] -= 3;
        // This triplet meets the requirement, so the rest of the hand is free of it.
        ok = split(c, sets - 1, false);
        c[k] += 3;
    }
    // Kinds below 27 are the three suits, nine each. k % 9 <= 6 makes 7-8-9 the highest run and
    // keeps runs from crossing into the next suit.
    if (!ok && k < 27 && k % 9 <= 6 && c[k + 1] && c[k + 2]) {
        --c[k], --c[k + 1], --c[k + 2];
        ok = split(c, sets - 1, need_triplet);
        ++c[k], ++c[k + 1], ++c[k + 2];
    }
    return ok;
}

// Every wildcard replaced by every kind; a winning substitution needs an open door, three
// suits, a terminal or honour and a triplet, counting the melds.
bool oracle(const Tiles& hand, const jz::Melds& melds, int wildcard) {
    // Each meld stands for one of four sets, a kong included. With one meld the hand must hold 3 *
    // 3 + 2 = 11 tiles.
    int sets = 4 - int(melds.size());
    if (int(hand.size()) != sets * 3 + 2) return false;
    bool open = false, meld_triplet = false;
    Counts natural{};
    int wild = 0;
    for (int t : hand) t == wildcard ? ++wild : ++natural[jz::MahjongTile::kind_index(t)];
    Counts meld_tiles{};
    for (const Meld& m : melds) {
        // A concealed kong does not open the door, yet on the next line it does count as the
        // triplet, as does every meld but a chi.
        open = open || !m.is(Meld::AN_GANG);
        meld_triplet = meld_triplet || !m.is(Meld::CHI);
        // Meld tiles are counted apart: they help with suits and terminals but must not be
        // available when the hand is split.
        for (int t : m.tiles) ++meld_tiles[jz::MahjongTile::kind_index(t)];
    }
    if (!open) return false;
    bool found = false;
    // The callback returns true to go on to the next substitution and false to stop once a win is
    // found.
    jz::test::for_each_substitution(wild, [&](const std::vector<int>& kinds) {
        Counts c = natural;
        for (int k : kinds) ++c[k];
        bool suits[3] = {}, terminal = false;
        for (int k = 0; k < jz::MahjongTile::KINDS; ++k) {
            if (!c[k] && !meld_tiles[k]) continue;
            int id = jz::MahjongTile::id_of_kind(k);
            if (!jz::MahjongTile::is_honour(id)) suits[jz::MahjongTile::get_suit(id)] = true;
            terminal = terminal || jz::MahjongTile::is_terminal_or_honour(id);
        }
        if (!(suits[0] && suits[1] && suits[2] && terminal)) return true;
        for (int k = 0; k < jz::MahjongTile::KINDS && !found; ++k) {
            if (c[k] < 2) continue;
            c[k] -= 2;
            // The hand itself has to supply a triplet only when no meld has done so. The pair
            // taken out above does not count as one.
            found = split(c, sets, !meld_triplet);
            c[k] += 2;
        }
        return !found;
    });
    return found;
}

}  // namespace

TEST(DongbeiRuleSet, WildcardComesFromTheDeadWall) {
    // Each suit wraps from 9 to 1. The honours form two separate cycles, 310 to 313 and 314 to
    // 316, and an id that is no tile gives -1.
    const std::vector<std::pair<int, int>> steps{{1, 2},     {9, 1},     {109, 101}, {205, 206}, {310, 311},
                                                 {313, 310}, {314, 315}, {316, 314}, {0, -1},    {317, -1}};
    for (auto [tile, next] : steps) EXPECT_EQ(DongbeiRuleSet::next_tile(tile), next) << tile;

    jz::GameRandom random(7);
    DongbeiRuleSet hun(json{{"hun", true}}), plain(json{{"hun", false}});
    EXPECT_FALSE(DongbeiRuleSet().use_wildcard());
    auto deck = hun.create_deck(random);
    deck.deal_to_players(4, 2);
    hun.on_hand_started(deck);
    plain.on_hand_started(deck);
    // The indicator is the first of the wall's last fourteen tiles, read here after the deal, the
    // same state in which the rule sets saw the deck.
    int indicator = deck.wall()[deck.wall().size() - 14];
    EXPECT_EQ(hun.wildcard_indicator_tile_id(), indicator);
    EXPECT_EQ(hun.wildcard_tile_id(), DongbeiRuleSet::next_tile(indicator));
    EXPECT_EQ(hun.round_metadata(),
              (json{{"wildcard", {{"indicatorTileId", indicator}, {"tileId", hun.wildcard_tile_id()}, {"public", true}}}}));
    EXPECT_EQ(plain.wildcard_tile_id(), -1);
    EXPECT_EQ(plain.wildcard_indicator_tile_id(), -1);
    EXPECT_EQ(plain.round_metadata(), json::object());
    EXPECT_EQ(hun.metadata(), (json{{"ruleId", "dongbei"},
                                    {"ruleVersion", 2},
                                    {"displayName", "东北麻将"},
                                    {"playerCount", 4},
                                    {"wildcard", true}}));
    EXPECT_EQ(plain.metadata()["wildcard"], false);
    EXPECT_TRUE(hun.allows_nine_terminals_draw() && hun.allows_four_kongs_draw() && hun.allows_four_winds_draw());

    // A wall too short for a dead wall turns up nothing, and the last hand's wildcard is gone.
    jz::TileDeck tiny(random, {5}, [](int) { return 4; });
    hun.on_hand_started(tiny);
    EXPECT_EQ(hun.wildcard_tile_id(), -1);
    EXPECT_EQ(hun.round_metadata(), json::object());
}

TEST(DongbeiRuleSet, WinNeedsOpenDoorSuitsTerminalAndTriplet) {
    DongbeiRuleSet plain, rules = with_wildcard();
    jz::Melds peng{{Meld::PENG, {310, 310, 310}}}, chi{{Meld::CHI, {1, 2, 3}}};
    Tiles win{1, 2, 3, 104, 106, 107, 207, 208, 209, 5, 5};
    EXPECT_EQ(plain.check_win(win, peng), jz::NONE);  // 104 106 107 is no set
    // Replaces the 107, leaving 104 106 105: a run although the tiles are out of order. The peng
    // supplies the open door, the triplet and the honour.
    win[5] = 105;
    EXPECT_EQ(plain.check_win(win, peng), jz::STANDARD);
    // The same winning tiles, with the second 5 arriving as a discard.
    EXPECT_EQ(plain.check_discard_actions({1, 2, 3, 104, 105, 106, 207, 208, 209, 5}, peng, 5, false).can_hu, true);

    struct Case {
        Tiles hand;
        jz::Melds melds;
        bool wins;
    };
    // The hands are judged with 105 as the wildcard. One meld goes with 11 tiles in hand and no
    // meld with 14, so a losing case fails on its rule and not on its length.
    const std::vector<Case> cases{
        // Sequences only, no triplet anywhere; three wildcards can be one.
        {{104, 106, 107, 207, 208, 209, 4, 5, 6, 9, 9}, chi, false},
        {{101, 102, 103, 207, 208, 209, 9, 9, W, W, W}, chi, true},
        {{101, 102, 103, 207, 208, 209, 9, W, 4, 5, 6}, chi, false},
        {{101, 102, 103, 207, 208, 209, 9, 9, W, 5, 5}, chi, true},  // 9 9 and a wildcard as a triplet
        // No bamboo: only a group of wildcards alone can stand for it.
        {{1, 2, 3, 4, 5, 6, 101, 102, 103, 7, 7}, peng, false},
        {{1, 2, 3, 101, 102, 103, 7, 7, W, W, W}, peng, true},
        {{1, 2, 3, 4, 5, 6, 101, 102, 103, W, W}, peng, true},
        {{1, 2, 3, 4, 5, 6, 101, 102, 103, 7, W}, peng, false},
        // No terminal or honour.
        {{2, 3, 4, 102, 103, 104, 202, 203, 204, 6, 6}, {{Meld::PENG, {5, 5, 5}}}, false},
        {{2, 3, 4, 102, 103, 104, 202, 203, 204, 6, W}, {{Meld::PENG, {5, 5, 5}}}, false},
        {{2, 3, 4, 102, 103, 104, 202, 203, W, 6, 6}, {{Meld::PENG, {5, 5, 5}}}, true},  // W as 201 or 204
        // A closed door never wins, however complete; a concealed kong keeps it closed.
        {{1, 2, 3, 101, 102, 103, 207, 208, 209, 310, 310}, {{Meld::AN_GANG, {311, 311, 311, 311}}}, false},
        {{1, 2, 3, 101, 102, 103, 207, 208, 209, 310, 310, 310, 9, 9}, {}, false},
        // Seven pairs never.
        {{1, 1, 9, 9, 101, 101, 109, 109, 201, 201, 209, 209, 310, 310}, {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(rules.check_win(c.hand, c.melds) == jz::STANDARD, c.wins) << testing::PrintToString(c.hand);

    Tiles closed{1, 2, 3, 101, 102, 103, 207, 208, 209, 310, 310, 310, 9};
    EXPECT_FALSE(rules.check_discard_actions(closed, {}, 9, false).can_hu);
    // Adding the 9 makes the same closed hand a self-draw. It is complete, but neither way of
    // winning opens the door.
    closed.push_back(9);
    EXPECT_FALSE(rules.get_self_actions(closed, {}).offers("zimo"));
    Tiles open_hand{1, 2, 3, 101, 102, 103, 207, 208, 209, 9, 9};
    EXPECT_TRUE(rules.get_self_actions(open_hand, peng).offers("zimo"));
    // Five melds are more than the four sets a hand can have, and this must be answered with no
    // win.
    EXPECT_EQ(rules.check_win(open_hand, jz::Melds(5, peng[0])), jz::NONE);
    // An id that is no tile makes the hand lose even though the rest of it is in order.
    EXPECT_EQ(rules.check_win({1, 2, 3, 101, 102, 103, 207, 208, 209, 9, 999}, peng), jz::NONE);
}

TEST(DongbeiRuleSet, WildcardIsNeverClaimedOrKonged) {
    DongbeiRuleSet rules = with_wildcard();
    jz::Melds peng{{Meld::PENG, {310, 310, 310}}};
    // Two wildcards in hand: a discarded wildcard could only ever be won on.
    auto on_wildcard = rules.check_discard_actions({W, W, 1, 4, 7, 104, 107, 201, 205, 209}, peng, W, true);
    // The pair of wildcards in hand would allow a peng on an ordinary tile, but here only passing
    // is left.
    EXPECT_EQ(on_wildcard.action_names(), (Names{"pass"}));
    // The discard completes the hand: 1 2 3, 104 W 106, 207 208 209 and two wildcards as the pair.
    // Winning is offered, and still no peng.
    on_wildcard = rules.check_discard_actions({W, W, 1, 2, 3, 104, 106, 207, 208, 209}, peng, W, true);
    EXPECT_EQ(on_wildcard.action_names(), (Names{"hu", "pass"}));
    // The wildcard never joins a chi, peng or kong.
    EXPECT_TRUE(rules.check_discard_actions({W, 107, 5, 5}, peng, 106, true).can_chi.empty());
    EXPECT_EQ(rules.check_discard_actions({104, 107, W, W, 5, 5, 5}, peng, 5, true).action_names(),
              (Names{"gang", "peng", "pass"}));

    // Four wildcards in hand and a peng of them among the melds tempt both kinds of kong. Only 207
    // and 310 may be listed.
    auto self = rules.get_self_actions({W, W, W, W, 207, 207, 207, 207, 310}, {{Meld::PENG, {W, W, W}}, peng[0]});
    EXPECT_EQ(self.actions, (Names{"an_gang", "jia_gang"}));
    EXPECT_EQ(self.action_tiles.at("an_gang"), Tiles{207});
    EXPECT_EQ(self.action_tiles.at("jia_gang"), Tiles{310});
    self = rules.get_self_actions({W, W, W, W, 1}, {{Meld::PENG, {W, W, W}}});
    // With nothing but wildcards to kong, neither an action nor an empty tile list may remain.
    EXPECT_TRUE(self.actions.empty());
    EXPECT_TRUE(self.action_tiles.empty());
}

TEST(DongbeiRuleSet, ScoringDoublesWithEveryFan) {
    DongbeiRuleSet plain, rules = with_wildcard();
    // The dealer's self-drawn all-pungs hand with one exposed kong.
    Tiles pungs{310, 310, 310, 104, 104, 104, 207, 207, 207, 5, 5};
    jz::Melds kong{{Meld::GANG, {9, 9, 9, 9}}};
    auto example = plain.calculate_score(pungs, kong, jz::STANDARD, true, true, {});
    // Four names add up to five fan, so one of them counts for more than a single fan. Five fan
    // give a base of 16000, and this dealer's self-draw is paid at twice that.
    EXPECT_EQ(example.to_json(), (json{{"fan", 5},
                                       {"fan_names", {"平胡", "自摸", "飘", "杠"}},
                                       {"base_points", 16000},
                                       {"payment_points", 32000},
                                       {"is_dealer", true},
                                       {"is_self_draw", true}}));

    jz::Melds two{{Meld::AN_GANG, {9, 9, 9, 9}}, {Meld::JIA_GANG, {201, 201, 201, 201}}, {Meld::CHI, {1, 2, 3}}};
    WinContext all;
    // All five flags are set together, although they could not hold at once in play. The last two,
    // is_tian_hu and is_di_hu, add no name to the list.
    all.is_gang_draw = all.is_last_tile = all.is_rob_gang = all.is_tian_hu = all.is_di_hu = true;
    auto kongs = plain.calculate_score({101, 102, 103, 310, 310}, two, jz::STANDARD, false, false, all);
    // The concealed and the added kong are merged into one name with a count, while the chi adds
    // nothing.
    EXPECT_EQ(kongs.fan_names, (Names{"平胡", "杠×2", "杠上开花", "海底捞月", "抢杠胡"}));
    EXPECT_EQ(kongs.fan, 6);
    EXPECT_EQ(kongs.payment_points, 32000);

    // "无混" only when the hand had a wildcard and the winning tiles hold none.
    Tiles sequences{1, 2, 3, 104, 105, 106, 207, 208, 209, 9, 9};
    jz::Melds peng{{Meld::PENG, {310, 310, 310}}};
    EXPECT_EQ(plain.calculate_score(sequences, peng, jz::STANDARD, false, false, {}).fan_names, Names{"平胡"});
    // 104 106 107 no longer forms a set. calculate_score is told the kind of win by its caller, so
    // these tiles are still scored.
    sequences[4] = 106;  // the hand's wildcard 105 is not among the tiles
    sequences[5] = 107;
    EXPECT_EQ(rules.calculate_score(sequences, peng, jz::STANDARD, false, false, {}).fan_names,
              (Names{"平胡", "无混"}));
    // Here 105 stands in its own natural place between 104 and 106, and the name is lost all the
    // same: holding the tile is what counts.
    EXPECT_EQ(rules.calculate_score({1, 2, 3, 104, W, 106, 207, 208, 209, 9, 9}, peng, jz::STANDARD, false, false, {})
                  .fan_names,
              Names{"平胡"});

    // "飘" with wildcards filling triplets and the pair; a run or a chi spoils it.
    struct Piao {
        Tiles hand;
        bool piao;
    };
    // The first hand spends one wildcard on 104 and one on the pair with 310. In the third, the
    // fourth 5 fits nowhere. In the fourth, the wildcard is used up and 310 311 is no pair. In the
    // fifth, 1, 2 and 3 need two wildcards each and only two are there.
    const std::vector<Piao> piao{{{5, 5, 5, 104, 104, W, 207, 207, 207, 310, W}, true},
                                 {{5, 5, 5, 104, W, W, 207, 207, 207, W, W}, true},  // wildcard pair
                                 {{5, 5, 5, 5, 104, 104, 207, 207, 207, 310, 310}, false},
                                 {{5, 5, 5, 104, 104, W, 207, 207, 207, 310, 311}, false},
                                 {{1, 2, 3, 104, 104, 104, 207, 207, 207, W, W}, false},
                                 {{W, W, W, W, W, W, W, W, W, W, W}, true}};
    for (const Piao& p : piao) {
        auto names = rules.calculate_score(p.hand, peng, jz::STANDARD, false, false, {}).fan_names;
        EXPECT_EQ(std::count(names.begin(), names.end(), "飘") == 1, p.piao) << testing::PrintToString(p.hand);
    }
    jz::Melds with_chi{{Meld::CHI, {1, 2, 3}}};
    // The hand alone is all triplets, so the chi among the melds is what takes the name away.
    auto spoiled = rules.calculate_score({5, 5, 5, 104, 104, 104, 207, 207, 207, 310, 310}, with_chi, jz::STANDARD,
                                         false, false, {});
    EXPECT_EQ(spoiled.fan_names, (Names{"平胡", "无混"}));

    // One fan is 1000 and each further fan doubles it, so five give 1000 * 16 = 16000. From six on
    // the value stays at 32000, and zero fan give zero.
    const std::vector<std::pair<int, int>> points{{0, 0},       {1, 1000},   {2, 2000},  {3, 4000},
                                                  {4, 8000},    {5, 16000},  {6, 32000}, {7, 32000},
                                                  {40, 32000}};
    for (auto [fan, base] : points) EXPECT_EQ(DongbeiRuleSet::base_points_for(fan), base) << fan;
}

// The search must agree with trying every kind for every wildcard.
TEST(DongbeiRuleSet, WildcardSearchMatchesSubstitution) {
    // The fixed seed repeats the same hands on each run, so a failure can be reproduced.
    jz::GameRandom random(4103);
    size_t wins = 0, samples = 0;
    // The oracle's work multiplies with each wildcard, so the random part stops at two; the list
    // further down covers three and four.
    for (int wild = 0; wild <= 2; ++wild)
        for (int i = 0; i < 1500; ++i) {
            DongbeiRuleSet rules(json{{"hun", true}});
            // A random indicator lets the wildcard vary over suits and honours instead of staying
            // at 105.
            int indicator = jz::MahjongTile::id_of_kind(int(random.range(0, 33)));
            rules.on_hand_started(jz::test::single_kind_wall(indicator));
            int wildcard = rules.wildcard_tile_id();
            auto s = jz::test::random_sample(random, wildcard, wild, int(random.range(1, 3)));
            bool expected = oracle(s.hand, s.melds, wildcard);
            // The assertion ends the test at the first disagreement and prints the hand and
            // wildcard needed to study it.
            ASSERT_EQ(rules.check_win(s.hand, s.melds) == jz::STANDARD, expected)
                << testing::PrintToString(s.hand) << " wildcard " << wildcard;
            wins += expected;
            ++samples;
        }
    // Guards the samples themselves: of 4500 hands more than 450 and fewer than 4050 must win, or
    // the agreement would say little about one of the two answers.
    EXPECT_GT(wins, samples / 10);
    EXPECT_LT(wins, samples * 9 / 10);

    DongbeiRuleSet rules = with_wildcard();
    jz::Melds peng{{Meld::PENG, {310, 310, 310}}}, chi{{Meld::CHI, {2, 3, 4}}};
    // Chosen for hands with many wildcards and scattered tiles, where a search has the most ways
    // to go. The lengths follow the melds: 11 tiles with one, 8 with two, 5 with three, and just
    // the pair with four.
    const std::vector<std::pair<Tiles, jz::Melds>> hard{
        {{1, 104, 207, 313, W, W, W, W, 5, 9, 209}, chi},
        {{1, 4, 7, 101, W, W, W, W, 201, 204, 207}, chi},
        {{2, 4, 6, 8, 102, 202, W, W, W, W, 208}, chi},
        {{1, 5, 9, 101, 109, 201, 209, W, W, W, W}, peng},
        {{3, 6, 103, 106, 203, 206, 313, W, W, W, 316}, chi},
        {{W, W, W, 201, 202, 203, 204, 205}, {peng[0], chi[0]}},
        {{W, W, W, W, 201, 202, 205, 209}, {peng[0], chi[0]}},
        {{W, W, W, W, 209}, {peng[0], chi[0], chi[0]}},
        {{W, W}, {peng[0], chi[0], {Meld::CHI, {101, 102, 103}}, {Meld::PENG, {207, 207, 207}}}},
    };
    for (const auto& [hand, melds] : hard)
        EXPECT_EQ(rules.check_win(hand, melds) == jz::STANDARD, oracle(hand, melds, W)) << testing::PrintToString(hand);
}
