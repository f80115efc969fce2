/*
 * Checks the rule set registry, the Tonghua rules and the wildcard hand solver. The rules under
 * test get their wildcard from a wall made of a single kind, so tests can name the wildcard tile
 * up front, while one test uses a shuffled deck and derives the indicator from the wall itself.
 * The solver is judged against an oracle that replaces the wildcards by every multiset of kinds
 * and keeps the best classic result. Seeded random hands cover the ordinary cases, and a fixed
 * list adds hands with three or four wildcards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "WildcardHandShapeSolver.h"
#include "WinChecker.h"
#include "ClassicRuleSet.h"
#include "MahjongRuleRegistry.h"
#include "TonghuaRuleSet.h"
#include "WildcardSamples.h"

using jz::Meld;
using jz::MahjongRuleRegistry;
using jz::TonghuaRuleSet;
using jz::WildcardHandShapeSolver;
using json = nlohmann::json;
using Names = std::vector<std::string>;
using Tiles = std::vector<int>;

namespace {

constexpr int W = 105;  // the wildcard after the indicator 104

// Every tile of the wall is 104, so the slot that is read as the indicator does not matter. The
// wall comes already dealt, which is needed: before the deal on_hand_started leaves the wildcard
// at -1.
TonghuaRuleSet with_wildcard() {
    TonghuaRuleSet rules;
    rules.on_hand_started(jz::test::single_kind_wall(104));
    return rules;
}

// The best classic shape over every kind for every wildcard (the shapes are numbered by rank).
jz::WinType oracle(const Tiles& hand, const jz::Melds& melds, int wildcard) {
    Tiles natural;
    int wild = 0;
    // push_back returns void, so the comma expression with 0 gives both branches of the
    // conditional the type int.
    for (int t : hand) t == wildcard ? ++wild : (natural.push_back(t), 0);
    jz::WinType best = jz::NONE;
    // With no wildcard the visitor runs once with an empty list, and the result is the plain
    // classic check. The work grows fast: two wildcards make 595 multisets, four make 66045.
    jz::test::for_each_substitution(wild, [&](const std::vector<int>& kinds) {
        Tiles tiles = natural;
        for (int k : kinds) tiles.push_back(jz::MahjongTile::id_of_kind(k));
        best = std::max(best, jz::WinChecker::check_win_with_melds(tiles, melds));
        // Returning false ends the walk, since thirteen orphans is the top rank here and no later
        // substitution can raise it.
        return best != jz::THIRTEEN_ORPHANS;
    });
    return best;
}

}  // namespace

TEST(MahjongRuleRegistry, CreatesKnownRuleSetsOnly) {
    auto classic = MahjongRuleRegistry::create();
    ASSERT_TRUE(classic);
    EXPECT_EQ(classic->metadata(), jz::ClassicRuleSet().metadata());
    EXPECT_EQ(dynamic_cast<TonghuaRuleSet*>(classic.get()), nullptr);
    // The extra options must neither stop the creation nor show up in the metadata.
    auto tonghua = MahjongRuleRegistry::create("tonghua", 1, json{{"ignored", 3}});
    ASSERT_TRUE(tonghua);
    EXPECT_EQ(tonghua->metadata(),
              (json{{"ruleId", "tonghua"}, {"ruleVersion", 1}, {"displayName", "通化麻将"}, {"playerCount", 4}}));
    EXPECT_TRUE(tonghua->allows_nine_terminals_draw());
    EXPECT_EQ(tonghua->wildcard_tile_id(), -1);
    EXPECT_EQ(tonghua->round_metadata(), json::object());
    // Id and version have to match as a pair: "tonghua" exists as version 1, yet version 2 gives a
    // null pointer, just as an unknown or empty id does.
    for (auto [id, version] : std::vector<std::pair<std::string, int>>{
             {"tonghua", 2}, {"dongbei", 2}, {"classic", 2}, {"standard", 1}, {"", 1}, {"classic", -1}})
        EXPECT_EQ(MahjongRuleRegistry::create(id, version), nullptr) << id << version;
}

TEST(TonghuaRuleSet, WildcardFollowsTheIndicatorInTheLiveWall) {
    // Numbered tiles wrap inside their suit (9 to 1, 209 to 201), and the seven honours form one
    // ring in which 316 leads back to 310. Ids that are no tile, such as 10 or 317, give -1.
    const std::vector<std::pair<int, int>> steps{{4, 5},     {9, 1},     {209, 201}, {310, 311}, {313, 314},
                                                 {316, 310}, {314, 315}, {-1, -1},   {10, -1},   {317, -1}};
    for (auto [tile, next] : steps) EXPECT_EQ(TonghuaRuleSet::next_tile_in_sequence(tile), next) << tile;

    jz::GameRandom random(11);
    TonghuaRuleSet rules;
    auto deck = rules.create_deck(random);
    rules.on_hand_started(deck);  // before the deal there is nothing to turn up
    EXPECT_EQ(rules.wildcard_tile_id(), -1);
    deck.deal_to_players(4, 1);
    rules.on_hand_started(deck);
    // The expected indicator is read from the wall at the dealer's second jump plus two, so the
    // checks below hold for whatever order the seed produces.
    int indicator = deck.wall()[size_t(deck.dealer_second_jump_index() + 2)];
    EXPECT_EQ(rules.wildcard_indicator_tile_id(), indicator);
    EXPECT_EQ(rules.wildcard_tile_id(), TonghuaRuleSet::next_tile_in_sequence(indicator));
    EXPECT_EQ(rules.round_metadata(),
              (json{{"wildcard", {{"indicatorTileId", indicator}, {"tileId", rules.wildcard_tile_id()}, {"public", true}}}}));
    EXPECT_EQ(with_wildcard().wildcard_tile_id(), W);
}

TEST(TonghuaRuleSet, WildcardShapes) {
    TonghuaRuleSet rules = with_wildcard();
    struct Case {
        Tiles hand;
        jz::Melds melds;
        jz::WinType type;
    };
    // Wins stand next to near misses. Twelve orphan kinds with a pair of 315 need W as 316; eleven
    // kinds and a stray 2 cannot be saved by two wildcards. Three single tiles defeat one wildcard
    // in seven pairs, while two singles with two wildcards win, and four 1s count as two pairs.
    // Two melds leave room for eight tiles, so nine fail; with eight, W completes 207 208 beside 2
    // 3 4 and the pair of 4s.
    const std::vector<Case> cases{
        {{1, 1, 1, 9, 9, 9, 201, 201, 201, 310, 310, 310, W, W}, {}, jz::STANDARD},
        {{1, 9, 101, 109, 201, 209, 310, 311, 312, 313, 314, 315, 315, W}, {}, jz::THIRTEEN_ORPHANS},
        {{1, 9, 101, 109, 201, 209, 310, 311, 312, 313, 314, 315, W, W}, {}, jz::THIRTEEN_ORPHANS},
        {{1, 9, 101, 109, 201, 209, 310, 311, 312, 313, 314, 2, W, W}, {}, jz::NONE},
        {{1, 9, 101, 109, 201, 209, 310, 311, 312, 313, 314, 316, 316, 316}, {}, jz::NONE},
        {{1, 1, 5, 5, 109, 109, 202, 202, 310, 310, 316, 316, 208, W}, {}, jz::SEVEN_PAIRS},
        {{1, 1, 1, 1, 109, 109, 202, 202, 310, 310, 316, 3, 208, W}, {}, jz::NONE},
        {{1, 1, 1, 1, 109, 109, 202, 202, 310, 310, 316, W, 208, W}, {}, jz::SEVEN_PAIRS},
        {{2, 3, 4, 4, 4, W, W, 207, 208}, {{Meld::CHI, {101, 102, 103}}, {Meld::PENG, {310, 310, 310}}}, jz::NONE},
        {{2, 3, 4, 4, 4, W, 207, 208}, {{Meld::CHI, {101, 102, 103}}, {Meld::PENG, {310, 310, 310}}}, jz::STANDARD},
        {{W, W}, jz::Melds(4, Meld{Meld::PENG, {7, 7, 7}}), jz::STANDARD},
        {{1, 2, 3}, jz::Melds(5, Meld{Meld::PENG, {7, 7, 7}}), jz::NONE},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 101, 102, 103, 999, W}, {}, jz::NONE},
    };
    for (const Case& c : cases) EXPECT_EQ(rules.check_win(c.hand, c.melds), c.type) << testing::PrintToString(c.hand);

    // Without a wildcard in the tiles the classic test decides, seven pairs included.
    Tiles pairs{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7};
    EXPECT_EQ(rules.check_win(pairs, {}), jz::SEVEN_PAIRS);
    // A rule set that never started a hand has no wildcard. The thirteen single orphans win with
    // 316 passed as the extra tile.
    EXPECT_EQ(TonghuaRuleSet().check_win({1, 9, 101, 109, 201, 209, 310, 311, 312, 313, 314, 315, 316}, {}, 316),
              jz::THIRTEEN_ORPHANS);
}

TEST(TonghuaRuleSet, WildcardIsNeverClaimedOrKonged) {
    TonghuaRuleSet rules = with_wildcard();
    // Two W in hand would be enough for a peng of a discarded W, and 104 with 106 would take it as
    // a run. Only the win may be offered.
    Tiles ready{W, W, 1, 2, 3, 104, 106, 207, 208, 209, 310, 310, 310};
    EXPECT_EQ(rules.check_discard_actions(ready, {}, W, true).action_names(), (Names{"hu", "pass"}));
    EXPECT_EQ(rules.check_discard_actions({W, W, W, 1, 4}, {}, W, true).action_names(), Names{"pass"});
    // W may not stand in for the 105 that a run of 104 and 106 lacks.
    EXPECT_EQ(rules.check_discard_actions({W, 104, 310, 310}, {}, 106, true).action_names(), (Names{"pass"}));
    // Holding other tiles, a hand can still claim as usual: the natural pair of 310 gives a peng.
    EXPECT_EQ(rules.check_discard_actions({104, 107, 310, 310}, {}, 310, false).action_names(), (Names{"peng", "pass"}));
    // Neither the four concealed W nor the W that would extend the peng may form a kong, which
    // leaves the four 207s.
    auto self = rules.get_self_actions({W, W, W, W, 207, 207, 207, 207, 310}, {{Meld::PENG, {W, W, W}}});
    EXPECT_EQ(self.actions, Names{"an_gang"});
    EXPECT_EQ(self.action_tiles.at("an_gang"), Tiles{207});
}

TEST(WildcardHandShapeSolver, MatchesSubstitution) {
    jz::GameRandom random(4104);
    size_t samples = 0;
    std::array<size_t, 4> types{};
    // Two wildcards get fewer rounds because the oracle then tries hundreds of substitutions per
    // hand.
    for (int wild = 0; wild <= 2; ++wild)
        for (int i = 0; i < (wild < 2 ? 1500 : 700); ++i) {
            int wildcard = jz::MahjongTile::id_of_kind(int(random.range(0, 33)));
            // About one hand in four carries a meld. The others stay fully concealed, which seven
            // pairs and thirteen orphans require.
            auto s = jz::test::random_sample(random, wildcard, wild, int(random.range(0, 3)) == 0 ? 1 : 0);
            jz::WinType expected = oracle(s.hand, s.melds, wildcard);
            ASSERT_EQ(WildcardHandShapeSolver(wildcard).check_win_with_melds(s.hand, s.melds), expected)
                << testing::PrintToString(s.hand) << " wildcard " << wildcard;
            // The count is taken from the hand and not from `wild`, since a run built by
            // random_set can itself contain the wildcard kind.
            if (std::count(s.hand.begin(), s.hand.end(), wildcard) == 0)
                EXPECT_EQ(expected, jz::WinChecker::check_win_with_melds(s.hand, s.melds));
            ++types[size_t(expected)];
            ++samples;
        }
    // Guards against a sample that proves nothing: of the 3700 hands more than 370 must be
    // standard wins and more than 370 no win at all.
    EXPECT_GT(types[jz::STANDARD], samples / 10);
    EXPECT_GT(types[jz::SEVEN_PAIRS], 0u);
    EXPECT_GT(types[jz::NONE], samples / 10);

    // Hands with many wildcards and few finished groups, where a solver has many ways to spend
    // them. Sizes follow the melds: 14 tiles with none, 11 with one, 8 with two.
    const std::vector<std::pair<Tiles, jz::Melds>> hard{
        {{1, 5, 9, 102, 106, 201, 205, 209, 311, 315, W, W, W, W}, {}},
        {{1, 4, 7, 101, 104, 107, 201, 204, 207, 310, W, W, W, W}, {}},
        {{1, 9, 101, 109, 201, 209, 310, 311, 312, 313, W, W, W, W}, {}},
        {{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, W, W, W, W}, {}},
        {{2, 3, 5, 7, 8, 9, 103, 104, 106, 108, 204, W, W, W}, {}},
        {{1, 2, 4, 5, 7, 8, W, W, W, W, 209}, {{Meld::CHI, {101, 102, 103}}}},
        {{1, 3, 5, 7, 9, W, W, W}, {{Meld::PENG, {310, 310, 310}}, {Meld::GANG, {9, 9, 9, 9}}}},
    };
    for (const auto& [hand, melds] : hard)
        EXPECT_EQ(WildcardHandShapeSolver(W).check_win_with_melds(hand, melds), oracle(hand, melds, W))
            << testing::PrintToString(hand);
}
