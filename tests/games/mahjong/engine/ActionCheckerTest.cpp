/*
 * Fixes which claims ActionChecker allows, using hand-written tiles and static calls that keep no
 * state between tests. It goes from the runs a discard can complete, through the full set of
 * claims on a discard, to the kongs a player can declare from the hand or by adding to a peng.
 * Suits use the ids 1 to 9, 101 to 109 and 201 to 209; ids from 310 are honours.
 */
#include <gtest/gtest.h>

#include "ActionChecker.h"

using jz::ActionChecker;
using jz::ChiOption;
using jz::Meld;

TEST(ActionChecker, ChiOptionsByPositionOfTheDiscard) {
    std::vector<int> around{1, 2, 3, 4, 6, 7, 8, 9};
    EXPECT_EQ(ActionChecker::_find_chi_options(around, 1), (std::vector<ChiOption>{{1, 2, 3}}));
    // 10 and 11 are no tiles, so the only run for 9 is the one below it.
    EXPECT_EQ(ActionChecker::_find_chi_options({7, 8, 9, 10, 11}, 9), (std::vector<ChiOption>{{7, 8, 9}}));
    // The order of the options matters: the discard is the lowest tile of the first run, the
    // middle of the second and the highest of the third.
    EXPECT_EQ(ActionChecker::_find_chi_options({3, 4, 6, 7}, 5),
              (std::vector<ChiOption>{{5, 6, 7}, {4, 5, 6}, {3, 4, 5}}));
    EXPECT_EQ(ActionChecker::_find_chi_options({103, 104, 106, 107}, 105),
              (std::vector<ChiOption>{{105, 106, 107}, {104, 105, 106}, {103, 104, 105}}));
    // Runs never cross suits, honours never run.
    EXPECT_EQ(ActionChecker::_find_chi_options({8, 9, 102, 103}, 101), (std::vector<ChiOption>{{101, 102, 103}}));
    EXPECT_TRUE(ActionChecker::_find_chi_options({311, 312, 313, 310}, 311).empty());
    EXPECT_TRUE(ActionChecker::_find_chi_options({1, 2, 3}, 0).empty());
}

TEST(ActionChecker, ClaimsOnADiscard) {
    std::vector<int> hand{5, 5, 5, 4, 6, 101, 102, 103, 204, 205, 207, 310, 310};
    // Three 5s in hand allow both peng and kong, and 4 with 6 allows the chi. The last argument
    // permits chi: passing false below removes that claim alone.
    auto next = ActionChecker::check(hand, {}, 5, true);
    EXPECT_TRUE(next.can_peng);
    EXPECT_TRUE(next.can_ming_gang);
    EXPECT_FALSE(next.can_hu);
    EXPECT_EQ(next.can_chi, (std::vector<ChiOption>{{4, 5, 6}}));
    EXPECT_EQ(next.action_names(), (std::vector<std::string>{"gang", "peng", "chi", "pass"}));
    auto across = ActionChecker::check(hand, {}, 5, false);
    EXPECT_TRUE(across.can_chi.empty());
    EXPECT_EQ(across.action_names(), (std::vector<std::string>{"gang", "peng", "pass"}));

    std::vector<int> ready{4, 5, 6, 101, 102, 103, 204, 205, 206, 310, 310, 311, 311};
    // The discarded 310 turns the pair into a triplet, beside three runs and the pair of 311.
    auto win = ActionChecker::check(ready, {}, 310, false);
    EXPECT_TRUE(win.can_hu);
    EXPECT_TRUE(win.can_peng);
    EXPECT_FALSE(win.can_ming_gang);
    EXPECT_EQ(win.action_names(), (std::vector<std::string>{"hu", "peng", "pass"}));

    auto nothing = ActionChecker::check(hand, {}, 209, true);
    EXPECT_FALSE(nothing.has_any());
    EXPECT_EQ(nothing.action_names(), std::vector<std::string>{"pass"});
    for (int bad : {-1, 0, 10, 317, 1005}) EXPECT_FALSE(ActionChecker::check(hand, {}, bad, true).has_any()) << bad;
    EXPECT_FALSE(ActionChecker::check({-3, 400, 7}, {}, 5, true).has_any());
}

TEST(ActionChecker, OwnKongs) {
    std::vector<int> hand{105, 105, 105, 105, 109, 109, 109, 109, 3, 310, 310, 201, 202, 203};
    EXPECT_EQ(ActionChecker::can_an_gang(hand), (std::vector<int>{105, 109}));
    EXPECT_TRUE(ActionChecker::can_an_gang({1, 1, 1}).empty());
    jz::Melds melds{{Meld::PENG, {310, 310, 310}}, {Meld::CHI, {201, 202, 203}},
                    {Meld::PENG, {3, 3, 3}},       {Meld::PENG, {310, 310, 310}},
                    {Meld::AN_GANG, {7, 7, 7, 7}}, {Meld::PENG, {}}};
    // Results follow the melds, not the hand: 310, then 3. The second peng of 310 adds no
    // duplicate, 201 sits in a chi, 7 in a concealed kong, and the empty peng is skipped.
    EXPECT_EQ(ActionChecker::get_jia_gang_tiles({3, 201, 310, 7}, melds), (std::vector<int>{310, 3}));
    EXPECT_TRUE(ActionChecker::get_jia_gang_tiles({202}, melds).empty());
}
