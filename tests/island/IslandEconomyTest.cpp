/*
 * Pins the whole-number results of the island game's money rules: upgrade costs, property values,
 * rents, group bonuses, mortgages and sales. The functions take plots as JSON and are called
 * without an object, so each test builds its own board and changes plots on it between calls. The
 * amounts are picked so that many fall between whole numbers, which makes a change in rounding or
 * in the order of steps show up.
 */
#include <gtest/gtest.h>

#include "island/IslandEconomy.h"

namespace {

using jz::IslandEconomy;
using jz::json;

json plot(int price, int level, int owner = 0, const char* group = "a", int base_rent = 30, int mortgage = 0) {
    return {{"kind", "property"}, {"group", group},   {"price", price},       {"baseRent", base_rent},
            {"level", level},     {"owner", owner},   {"mortgage", mortgage}};
}

const json CONSTRUCTION{{"type", "construction"}, {"group", ""}};

TEST(IslandEconomy, HalfUpRoundingOfCostsAndValues) {
    EXPECT_EQ(IslandEconomy::upgrade_cost(plot(195, 1)), 127);
    // The discount applies before rounding: 195 × 0.65 = 126.75, and 80 % of that is 101.4, so
    // 101. Discounting the rounded 127 would give 101.6 and so 102.
    EXPECT_EQ(IslandEconomy::upgrade_cost(plot(195, 1), CONSTRUCTION), 101);
    EXPECT_EQ(IslandEconomy::upgrade_cost(plot(160, 1)), 104);
    EXPECT_EQ(IslandEconomy::upgrade_cost(plot(160, 1), CONSTRUCTION), 83);
    EXPECT_EQ(IslandEconomy::upgrade_cost(plot(160, 2)), 160);
    // Level 0 is worth nothing, level 1 the price, and each further level adds its upgrade cost:
    // 160, 160 + 104 = 264, 264 + 160 = 424.
    const int values[] = {0, 160, 264, 424};
    for (int level = 0; level <= 3; ++level) EXPECT_EQ(IslandEconomy::property_value(plot(160, level)), values[level]);
    // A lone plot of rent 30 at level 1 in a group of two with both held: 37.5 rounds up.
    const json board{plot(160, 1), plot(160, 1)};
    EXPECT_EQ(IslandEconomy::rent(board, board[0]), 38);
    EXPECT_EQ(IslandEconomy::rounded(5, 2), 3);
    EXPECT_EQ(IslandEconomy::rounded(0, 7), 0);
}

TEST(IslandEconomy, RentFollowsGroupBonusActivityAndMortgage) {
    json board{plot(265, 2, 1, "lake_house", 48), plot(265, 1, 1, "lake_house", 48), plot(265, 1, 1, "lake_house", 48),
               plot(300, 1, 2, "finance_estate", 54)};
    const json tourism_here{{"type", "tourism"}, {"group", "lake_house"}};
    const json tourism_there{{"type", "tourism"}, {"group", "bay_house"}};
    // 48 × 2.4 for level 2 is 115.2, the full group's 25 % makes it 144, and tourism in the same
    // group adds another 25 %: 180. Tourism elsewhere leaves 144.
    EXPECT_EQ(IslandEconomy::rent(board, board[0], tourism_here), 180);
    EXPECT_EQ(IslandEconomy::rent(board, board[0], tourism_there), 144);
    // A mortgaged plot earns no rent and also stops counting for its group, so the owner's other
    // plots drop to the bonus for two of three.
    board[1]["mortgage"] = 50;
    EXPECT_EQ(IslandEconomy::rent(board, board[1]), 0);
    EXPECT_EQ(IslandEconomy::rent(board, board[0]), 127);  // 48 × 2.4 × 1.10 = 126.72
    board[2]["mortgage"] = 50;
    EXPECT_EQ(IslandEconomy::rent(board, board[0]), 115);  // no bonus: 115.2
    EXPECT_EQ(IslandEconomy::rent(board, plot(265, 0, -1, "x", 48)), 0);
}

TEST(IslandEconomy, GroupBonusAndGoal) {
    // Each row is group size, plots held, bonus in percent. Two of three earn 10, but one of two
    // earns nothing.
    const int cases[][3] = {{1, 1, 0}, {2, 1, 0}, {2, 2, 25}, {3, 2, 10}, {3, 3, 25}, {3, 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(IslandEconomy::bonus_for_counts(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
    json board{plot(160, 1, 0), plot(160, 1, 0), plot(160, 1, 0), plot(195, 1, 1, "b")};
    EXPECT_EQ(IslandEconomy::group_progress(board, 0, "a"), (json{{"owned", 3}, {"total", 3}, {"bonus", 25}}));
    const json complete = IslandEconomy::group_goal(board, 0, "a");
    // Zeros mean that no further step is left.
    EXPECT_EQ(complete["nextOwned"], 0);
    EXPECT_EQ(complete["nextBonus"], 0);
    EXPECT_EQ(complete["missingForNext"], 0);
    const json empty = IslandEconomy::group_goal(board, 2, "a");
    // The next goal is two plots, not one, because one of three earns no bonus.
    EXPECT_EQ(empty, (json{{"effectiveOwned", 0}, {"total", 3}, {"bonus", 0}, {"nextOwned", 2}, {"nextBonus", 10},
                           {"missingForNext", 2}}));
    // A mortgage takes the whole group's 25 % away.
    board[2]["mortgage"] = 80;
    // Two unmortgaged plots of three still earn the smaller bonus.
    EXPECT_EQ(IslandEconomy::group_progress(board, 0, "a")["bonus"], 10);
    EXPECT_EQ(IslandEconomy::group_progress(board, -1, "a")["owned"], 0);
}

TEST(IslandEconomy, MortgageRedemptionAndSale) {
    json low = plot(160, 1);
    EXPECT_EQ(IslandEconomy::mortgage_amount(low), 80);
    EXPECT_EQ(IslandEconomy::redeem_cost(low), 0);
    low["mortgage"] = 80;
    EXPECT_EQ(IslandEconomy::redeem_cost(low), 88);
    // A sale pays 70 % of the value less the open mortgage: 112 - 80 = 32.
    EXPECT_EQ(IslandEconomy::sale_proceeds(low), 32);
    json high = plot(405, 3);
    EXPECT_EQ(IslandEconomy::property_value(high), 1073);
    // Half of 1073 is 536.5, and the loan rounds down, unlike the half-up amounts elsewhere.
    EXPECT_EQ(IslandEconomy::mortgage_amount(high), 536);
    EXPECT_EQ(IslandEconomy::sale_proceeds(high), 751);
    high["mortgage"] = 536;
    // Redeeming costs 10 % more than the loan: 589.6 rounds up to 590.
    EXPECT_EQ(IslandEconomy::redeem_cost(high), 590);
    EXPECT_EQ(IslandEconomy::sale_proceeds(high), 215);
}

}  // namespace
