/*
 * Checks the rule sets and the fan calculator on fixed hands written as integer tile codes: 1-9,
 * 101-109 and 201-209 for the numbered suits, 310-316 for honours. A rule set recognises the win
 * type and lists the legal actions; FanCalculator then takes that win type as given and turns
 * hand, melds and circumstances into ordered fan names, a total and points. Fan names are compared
 * as vectors, so their order is part of what is tested.
 */
#include <gtest/gtest.h>

#include "FanCalculator.h"
#include "ClassicRuleSet.h"
#include "JorviZetRuleSet.h"

using jz::FanCalculator;
using jz::Meld;
using jz::PendingAction;
using jz::WinContext;
using json = nlohmann::json;
using Names = std::vector<std::string>;

namespace {

// Sequences in two numbered suits and a pair of honours.
const std::vector<int> PLAIN{1, 2, 3, 4, 5, 6, 7, 8, 9, 102, 103, 104, 315, 315};
// Contains no sequence or triplet, so it can win only as seven pairs.
const std::vector<int> SEVEN_PAIRS_ONLY{1, 1, 5, 5, 9, 9, 102, 102, 208, 208, 310, 310, 316, 316};

}  // namespace

TEST(RuleSet, IdentityAndTables) {
    jz::MahjongRuleSet base;
    jz::ClassicRuleSet classic;
    jz::JorviZetRuleSet standard(json{{"sevenPairs", true}});
    EXPECT_EQ(base.metadata(), (json{{"ruleId", "base"}, {"ruleVersion", 1}, {"displayName", "Base"}, {"playerCount", 4}}));
    EXPECT_EQ(classic.metadata(),
              (json{{"ruleId", "classic"}, {"ruleVersion", 1}, {"displayName", "经典麻将"}, {"playerCount", 4}}));
    // This rule set shares its ruleId with the classic one; the display name and the extra
    // sevenPairs key tell them apart.
    EXPECT_EQ(standard.metadata(), (json{{"ruleId", "classic"},
                                         {"ruleVersion", 1},
                                         {"displayName", "酷噜派对麻将"},
                                         {"playerCount", 4},
                                         {"sevenPairs", true}}));
    EXPECT_FALSE(jz::JorviZetRuleSet().seven_pairs());
    // Only a real boolean turns the switch on. A string, or a configuration that is not an object,
    // leaves it off.
    EXPECT_FALSE(jz::JorviZetRuleSet(json{{"sevenPairs", "yes"}}).seven_pairs());
    EXPECT_FALSE(jz::JorviZetRuleSet(json::array()).seven_pairs());
    // The cast gives both list elements the same pointer type; without it the type of the braced
    // list cannot be deduced.
    for (const jz::MahjongRuleSet* r : {&base, static_cast<jz::MahjongRuleSet*>(&classic)}) {
        EXPECT_EQ(r->round_wind_count(), 4);
        EXPECT_EQ(r->initial_score(), 25000);
        EXPECT_EQ(r->tile_ids().size(), 34u);
        EXPECT_EQ(r->dead_wall_size(), 14);
        EXPECT_EQ(r->round_metadata(), json::object());
    }
    // Joined with ||, one check proves that all three draws are refused; the && below proves that
    // all three are allowed.
    EXPECT_FALSE(base.allows_nine_terminals_draw() || base.allows_four_winds_draw() || base.allows_four_kongs_draw());
    EXPECT_TRUE(classic.allows_nine_terminals_draw() && classic.allows_four_winds_draw() &&
                classic.allows_four_kongs_draw());
    jz::GameRandom random(1);
    EXPECT_EQ(classic.create_deck(random).wall().size(), 136u);
}

TEST(RuleSet, SevenPairsSwitch) {
    jz::JorviZetRuleSet off, on(json{{"sevenPairs", true}});
    // Dropping the last tile leaves a single 316, so the discard of 316 completes the seventh
    // pair. One 316 in hand is too few for a peng, which is why has_any is false as well with the
    // switch off.
    std::vector<int> thirteen(SEVEN_PAIRS_ONLY.begin(), SEVEN_PAIRS_ONLY.end() - 1);
    EXPECT_FALSE(off.check_discard_actions(thirteen, {}, 316, false).can_hu);
    EXPECT_FALSE(off.check_discard_actions(thirteen, {}, 316, false).has_any());
    EXPECT_FALSE(off.get_self_actions(SEVEN_PAIRS_ONLY, {}).offers("zimo"));
    EXPECT_TRUE(on.check_discard_actions(thirteen, {}, 316, false).can_hu);
    EXPECT_TRUE(on.get_self_actions(SEVEN_PAIRS_ONLY, {}).offers("zimo"));
    EXPECT_EQ(on.check_win(SEVEN_PAIRS_ONLY, {}), jz::SEVEN_PAIRS);
    // A seven-pairs hand that is also four sets and a pair still wins with the switch off.
    std::vector<int> both{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7};
    // The tiles split into 123, 123, 456, 456 and the pair 77.
    EXPECT_EQ(off.check_win(both, {}), jz::STANDARD);
    // The hand holds thirteen tiles, one of each terminal and honour; the winning tile 1 comes as
    // the third argument and forms the pair.
    EXPECT_EQ(off.check_win({1, 9, 101, 109, 201, 209, 310, 311, 312, 313, 314, 315, 316}, {}, 1),
              jz::THIRTEEN_ORPHANS);
    EXPECT_FALSE(off.check_discard_actions(std::vector<int>(14, 5), {}, -1, false).has_any());
    auto score = on.calculate_score(SEVEN_PAIRS_ONLY, {}, jz::SEVEN_PAIRS, false, false, {});
    EXPECT_EQ(score.fan_names, (Names{"七对", "门清"}));
    // Seven pairs brings 3 and the concealed hand 1.
    EXPECT_EQ(score.fan, 4);
}

TEST(RuleSet, SelfActionsListOnlyWhatTheHandAllows) {
    jz::ClassicRuleSet classic;
    jz::Melds melds{{Meld::PENG, {209, 209, 209}}};
    // Eleven tiles and one peng make a full fourteen. The four 5s allow an_gang, the single 209
    // extends the exposed peng as jia_gang, and three 310s are one short of a kong.
    std::vector<int> hand{5, 5, 5, 5, 101, 102, 103, 209, 310, 310, 310};
    auto self = classic.get_self_actions(hand, melds);
    EXPECT_EQ(self.actions, (Names{"an_gang", "jia_gang"}));
    EXPECT_EQ(self.to_json(), (json{{"actions", {"an_gang", "jia_gang"}},
                                    {"action_tiles", {{"an_gang", {5}}, {"jia_gang", {209}}}}}));
    // 209 was the only tile behind jia_gang, so removing it must drop both the action and its
    // entry in the tile map.
    self.remove_tile(209);
    EXPECT_EQ(self.actions, Names{"an_gang"});
    EXPECT_EQ(self.action_tiles.count("jia_gang"), 0u);
    auto win = classic.get_self_actions(PLAIN, {});
    EXPECT_EQ(win.actions, Names{"zimo"});
    // A win needs no choice of tile, so zimo appears in the actions without an entry here.
    EXPECT_TRUE(win.action_tiles.empty());
    EXPECT_TRUE(classic.get_self_actions({}, {}).actions.empty());
}

TEST(RuleSet, ClaimOrderAndMatchEnd) {
    jz::ClassicRuleSet rules;
    std::vector<PendingAction> pending;
    // The input is out of order on purpose, with an unknown action first and an empty list in the
    // middle.
    for (Names actions : std::vector<Names>{{"odd"}, {"chi", "pass"}, {"peng", "chi", "pass"}, {"pass"}, {},
                                            {"hu", "pass"}, {"gang", "peng", "pass"}}) {
        pending.emplace_back();
        pending.back().actions = actions;
    }
    rules.sort_pending_actions(pending);
    std::vector<std::vector<std::string>> order;
    for (const auto& p : pending) order.push_back(p.actions);
    // Each entry ranks by its strongest action: gang goes ahead of peng although it was added
    // later, and an unknown action falls behind even a plain pass. The lists themselves are not
    // reordered.
    EXPECT_EQ(order, (std::vector<std::vector<std::string>>{{"hu", "pass"},
                                                            {"gang", "peng", "pass"},
                                                            {"peng", "chi", "pass"},
                                                            {"chi", "pass"},
                                                            {"pass"},
                                                            {"odd"},
                                                            {}}));
    // Only hand 4 of wind index 3 ends the match, and a true third argument keeps it going even
    // there. Winds count from 0 and hands from 1.
    EXPECT_TRUE(rules.is_match_over(3, 4, false));
    EXPECT_FALSE(rules.is_match_over(3, 4, true));
    for (int wind = 0; wind < 4; ++wind)
        for (int number = 1; number <= 4; ++number)
            if (wind != 3 || number != 4) EXPECT_FALSE(rules.is_match_over(wind, number, false)) << wind << number;
}

TEST(FanCalculator, ExamplesAndPoints) {
    auto plain = FanCalculator::calculate(PLAIN, {}, jz::STANDARD, false, true);
    EXPECT_EQ(plain.to_json(), (json{{"fan", 3},
                                     {"fan_names", {"平胡", "自摸", "门清"}},
                                     {"base_points", 4000},
                                     {"payment_points", 4000},
                                     {"is_dealer", false},
                                     {"is_self_draw", true}}));
    // The dealer's payment is one and a half times the base: 4000 becomes 6000. For a non-dealer
    // the two figures are equal.
    EXPECT_EQ(FanCalculator::calculate(PLAIN, {}, jz::STANDARD, true, true).payment_points, 6000);

    std::vector<int> orphans{1, 1, 9, 101, 109, 201, 209, 310, 311, 312, 313, 314, 315, 316};
    auto thirteen = FanCalculator::calculate(orphans, {}, jz::THIRTEEN_ORPHANS, false, true);
    EXPECT_EQ(thirteen.fan_names, (Names{"十三幺", "自摸", "门清"}));
    // Thirteen orphans adds 12, self-draw 1 and the concealed hand 1.
    EXPECT_EQ(thirteen.fan, 14);
    EXPECT_EQ(thirteen.payment_points, 32000);

    WinContext heaven;
    heaven.is_tian_hu = true;
    auto tian = FanCalculator::calculate(PLAIN, {}, jz::STANDARD, true, true, heaven);
    EXPECT_EQ(tian.fan_names, (Names{"平胡", "自摸", "门清", "天胡"}));
    // 天胡 raises the total to 13 instead of adding to it: the hand's own 3 fan are absorbed.
    EXPECT_EQ(tian.fan, 13);
    EXPECT_EQ(tian.base_points, 32000);
    EXPECT_EQ(tian.payment_points, 48000);
    heaven.is_di_hu = true;  // never both
    EXPECT_EQ(FanCalculator::calculate(PLAIN, {}, jz::STANDARD, true, true, heaven).fan_names.back(), "天胡");
    WinContext earth;
    earth.is_di_hu = true;
    // Here the hand already reaches 14, so the floor of 13 changes nothing, yet the name is still
    // listed.
    auto di = FanCalculator::calculate(orphans, {}, jz::THIRTEEN_ORPHANS, false, true, earth);
    EXPECT_EQ(di.fan, 14);  // a higher total stays
    EXPECT_EQ(di.fan_names.back(), "地胡");

    // Points double from 1 fan to 4 and then move in bands. The pairs 5 and 6, and 9 and 10, sit
    // on either side of a band edge, where an off-by-one would show.
    const std::vector<std::pair<int, int>> table{{0, 0},     {1, 1000},   {2, 2000},   {3, 4000},  {4, 8000},
                                                 {5, 8000},  {6, 12000},  {9, 12000},  {10, 32000}, {20, 32000}};
    for (auto [fan, points] : table) EXPECT_EQ(FanCalculator::base_points_for(fan), points) << fan;
    WinContext extras;
    extras.is_gang_draw = extras.is_rob_gang = extras.is_last_tile = true;
    // The chi meld removes 门清. Unlike 天胡 and 地胡, these three circumstances do not exclude one
    // another, so all are scored. The meld comes on top of fourteen tiles, which calculate accepts
    // because it does not validate the hand.
    auto five = FanCalculator::calculate(PLAIN, {{Meld::CHI, {7, 8, 9}}}, jz::STANDARD, true, false, extras);
    EXPECT_EQ(five.fan_names, (Names{"平胡", "杠上开花", "抢杠胡", "海底捞月"}));
    EXPECT_EQ(five.base_points, 8000);
    EXPECT_EQ(five.payment_points, 12000);
}

TEST(FanCalculator, Conditions) {
    // All honours: one suit.
    std::vector<int> honours{310, 310, 310, 311, 311, 311, 312, 312, 312, 314, 314, 314, 316, 316};
    // Honours alone count as 清一色, not 混一色, and the four triplets add 碰碰胡.
    auto all_honours = FanCalculator::calculate(honours, {}, jz::STANDARD, false, false);
    EXPECT_EQ(all_honours.fan_names, (Names{"平胡", "门清", "清一色", "碰碰胡"}));
    // One numbered suit with honours.
    std::vector<int> mixed{1, 2, 3, 4, 5, 6, 7, 7, 7, 310, 310, 310, 316, 316};
    EXPECT_EQ(FanCalculator::calculate(mixed, {}, jz::STANDARD, false, false).fan_names,
              (Names{"平胡", "门清", "混一色"}));
    // 234, 456, 678, 333 and the pair 88: no 1, 9 or honour, hence 断幺九. The 3s stand after the 8s,
    // so the hand need not be sorted.
    std::vector<int> pure{2, 3, 4, 4, 5, 6, 6, 7, 8, 3, 3, 3, 8, 8};
    EXPECT_EQ(FanCalculator::calculate(pure, {}, jz::STANDARD, false, false).fan_names,
              (Names{"平胡", "门清", "断幺九", "清一色"}));

    // Pengs outside and triplets with one pair inside; a chi meld spoils both.
    std::vector<int> rest{5, 5, 5, 105, 105, 105, 316, 316};
    jz::Melds pengs{{Meld::PENG, {201, 201, 201}}, {Meld::GANG, {9, 9, 9, 9}}};
    EXPECT_EQ(FanCalculator::calculate(rest, pengs, jz::STANDARD, false, false).fan_names, (Names{"平胡", "碰碰胡"}));
    jz::Melds chi{{Meld::CHI, {201, 202, 203}}, {Meld::GANG, {9, 9, 9, 9}}};
    EXPECT_EQ(FanCalculator::calculate(rest, chi, jz::STANDARD, false, false).fan_names, Names{"平胡"});
    // Concealed kongs leave the hand concealed, so 门清 stays; with the exposed peng and gang above
    // it was lost.
    jz::Melds concealed{{Meld::AN_GANG, {201, 201, 201, 201}}, {Meld::AN_GANG, {9, 9, 9, 9}}};
    EXPECT_EQ(FanCalculator::calculate(rest, concealed, jz::STANDARD, false, false).fan_names,
              (Names{"平胡", "门清", "碰碰胡"}));
    // A jia_gang grew out of an exposed peng, so it costs 门清 but still counts as a triplet.
    jz::Melds added{{Meld::JIA_GANG, {201, 201, 201, 201}}};
    std::vector<int> eleven{5, 5, 5, 105, 105, 105, 316, 316, 316, 7, 7};
    EXPECT_EQ(FanCalculator::calculate(eleven, added, jz::STANDARD, false, false).fan_names, (Names{"平胡", "碰碰胡"}));
    // Four concealed sequences never score all triplets, nor does seven pairs.
    EXPECT_EQ(FanCalculator::calculate(PLAIN, {}, jz::STANDARD, false, false).fan_names, (Names{"平胡", "门清"}));
    // Each four of a kind serves as two pairs: 2 + 2 + 2 + 1 makes seven. The suit check still
    // applies to this win type, giving 混一色 for one suit plus honours.
    std::vector<int> quads{1, 1, 1, 1, 5, 5, 5, 5, 9, 9, 9, 9, 310, 310};
    EXPECT_EQ(FanCalculator::calculate(quads, {}, jz::SEVEN_PAIRS, false, false).fan_names,
              (Names{"七对", "门清", "混一色"}));
}
