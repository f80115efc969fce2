/*
 * Pins the scores, discards and claims of two mahjong AIs on hands small enough to check by eye.
 * `SimpleAI` rates a tile by its company in the hand, throws the lowest rated one and picks an
 * action by name from a fixed ranking. `JorviZetAI` is asked for the same discard with and without
 * a wildcard, and its `decide` adds the tiles to use, reading either JSON or a `PendingAction`.
 * Each test builds its own AI objects, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "JorviZetAI.h"

using jz::JorviZetAI;
using jz::SimpleAI;
using json = nlohmann::json;
using Names = std::vector<std::string>;
using Tiles = std::vector<int>;

TEST(SimpleAI, DiscardsTheFirstLeastUsefulTile) {
    Tiles run{101, 102, 103, 310};
    std::vector<double> scores;
    // The whole hand goes in with a position: 102 sits between 101 and 103 and gets 5, the two
    // ends 3.5, the lone 310 only -1. These values are exact in binary, so comparing the doubles
    // for equality holds.
    for (size_t i = 0; i < run.size(); ++i) scores.push_back(SimpleAI::keep_score(run, i));
    EXPECT_EQ(scores, (std::vector<double>{3.5, 5, 3.5, -1}));
    EXPECT_EQ(SimpleAI::keep_score({5, 5, 5, 5}, 0), 7);
    EXPECT_EQ(SimpleAI::keep_score({310, 311, 312}, 1), -1);  // honours have no neighbours
    EXPECT_EQ(SimpleAI::keep_score({109, 201, 202}, 1), 1);  // 109 is no neighbour of 201

    struct Case {
        Tiles hand;
        int position;
    };
    // Equal scores go to the first position, and an empty hand gives -1 because it has no position
    // to name.
    const std::vector<Case> cases{{run, 3},          {{1, 5, 9}, 0},          {{5, 310, 310}, 0},
                                  {{}, -1},          {{209, 201, 1, 2}, 0},    {{7, 8, 9, 311, 311, 316}, 5},
                                  {{101, 103, 105, 107, 109}, 0}};
    SimpleAI ai;
    for (const Case& c : cases) EXPECT_EQ(ai.choose_discard(c.hand), c.position) << testing::PrintToString(c.hand);
}

TEST(JorviZetAI, NeverDiscardsTheWildcardWhileAnotherTileIsLeft) {
    JorviZetAI ai;
    EXPECT_EQ(ai.choose_discard({105, 201, 209}), 0);  // no wildcard known: the plain choice
    ai.wildcard = 105;
    EXPECT_EQ(ai.choose_discard({105, 201, 209}), 1);
    // With nothing but wildcards in hand the ban gives way, since a tile must still be thrown.
    EXPECT_EQ(ai.choose_discard({105, 105, 105}), 0);
    EXPECT_EQ(ai.choose_discard({}), -1);
    // Wildcards count neither as copies nor as neighbours: 104 and 106 stay lone tiles.
    EXPECT_EQ(ai.choose_discard({104, 105, 105, 106, 106, 203, 204}), 0);
    // The answer is a position in the full hand: 310 sits at 4, though it would be at 3 if the
    // wildcard were taken out first.
    EXPECT_EQ(ai.choose_discard({1, 2, 3, 105, 310}), 4);
}

TEST(JorviZetAI, DecisionsFollowTheFixedOrder) {
    JorviZetAI ai;
    SimpleAI plain;
    // `choose_action` sees names only and cannot weigh the tiles a chi would use, so it passes on
    // one.
    const std::vector<std::pair<Names, std::string>> orders{
        {{"peng", "chi", "pass"}, "peng"},       {{"hu", "peng"}, "hu"},       {{"nine_terminals", "pass"}, "nine_terminals"},
        {{"pass"}, "pass"},                      {{"chi", "pass"}, "pass"},    {{"gang", "peng", "pass"}, "gang"},
        {{"zimo", "an_gang", "pass"}, "zimo"},   {{}, "pass"},                 {{"odd", "pass"}, "pass"}};
    for (const auto& [offered, action] : orders) EXPECT_EQ(plain.choose_action(offered), action);

    // 103 is the only pair here, while 5 and 6 are single; the chi cases below depend on that.
    Tiles hand{5, 6, 103, 103, 203, 310};
    auto decision = [&](const json& entry) { return ai.decide(entry, hand).to_json(); };
    EXPECT_EQ(decision({{"actions", {"hu", "peng", "pass"}}}), (json{{"action", "hu"}, {"choice", nullptr}}));
    EXPECT_EQ(decision({{"actions", {"gang", "peng", "chi", "pass"}}, {"chi_options", {{4, 5, 6}}}}),
              (json{{"action", "gang"}, {"choice", nullptr}}));
    EXPECT_EQ(decision({{"actions", {"nine_terminals", "pass"}}, {"self_turn", true}}),
              (json{{"action", "nine_terminals"}, {"choice", nullptr}}));
    // Of the two concealed kongs the first listed, 105, becomes the choice.
    EXPECT_EQ(decision({{"actions", {"an_gang", "jia_gang", "pass"}},
                        {"action_tiles", {{"an_gang", {105, 207}}, {"jia_gang", {310}}}}}),
              (json{{"action", "an_gang"}, {"choice", 105}}));
    EXPECT_EQ(decision({{"actions", {"jia_gang", "pass"}}, {"action_tiles", {{"jia_gang", {310}}}}}),
              (json{{"action", "jia_gang"}, {"choice", 310}}));
    // A kong offer without its tiles falls back to chi or pass.
    EXPECT_EQ(decision({{"actions", {"an_gang", "pass"}}, {"action_tiles", {{"an_gang", json::array()}}}}),
              (json{{"action", "pass"}, {"choice", nullptr}}));

    // A chi never breaks a pair of the hand, the claimed tile's own id included.
    EXPECT_EQ(decision({{"actions", {"chi", "pass"}}, {"chi_options", {{102, 103, 104}}}}),
              (json{{"action", "pass"}, {"choice", nullptr}}));
    // A refused option does not end the search: 103, 104, 105 would split the pair of 103, so 4,
    // 5, 6 is taken.
    EXPECT_EQ(decision({{"actions", {"chi", "pass"}}, {"chi_options", {{103, 104, 105}, {4, 5, 6}}}}),
              (json{{"action", "chi"}, {"choice", {4, 5, 6}}}));
    Tiles pair_of_fours{4, 4, 5, 6};
    EXPECT_EQ(ai.decide(json{{"actions", {"chi", "pass"}}, {"chi_options", {{4, 5, 6}}}}, pair_of_fours).action, "pass");

    // Malformed entries decide "pass" rather than fail.
    for (const json& bad : {json(nullptr), json::array(), json{{"actions", "chi"}},
                            json{{"actions", {"chi", 7}}, {"chi_options", {{1, 2}, "x", {-5, 1, 2}}}},
                            json{{"actions", {"an_gang"}}, {"action_tiles", {{"an_gang", {"x"}}}}}})
        EXPECT_EQ(ai.decide(bad, hand).action, "pass") << bad.dump();

    // The engine's own record gives the same answers, and every answer repeats.
    jz::PendingAction entry;
    entry.actions = {"chi", "pass"};
    entry.chi_options = {{203, 204, 205}};
    // 203 and 205 are held once each, so claiming 204 breaks no pair.
    auto first = ai.decide(entry, {5, 6, 203, 205, 310});
    EXPECT_EQ(first.to_json(), (json{{"action", "chi"}, {"choice", {203, 204, 205}}}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ai.decide(entry, {5, 6, 203, 205, 310}).to_json(), first.to_json());
}
