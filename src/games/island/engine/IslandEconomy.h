#pragma once
// The island game's money formulas, all in whole coins. Cells are board records ("kind",
// "group", "price", "baseRent", "level", "owner", "mortgage"); an activity is an `IslandEvents`
// record or empty.
#include <array>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class IslandEconomy {
public:
    // One level of a property's growth: its rent, value and the cost of reaching it.
    struct Quote {
        int64_t level = 0, rent = 0, value = 0, cost = 0;
    };
    // A group's standing and the next bonus step for its holder.
    struct Goal {
        int64_t effective_owned = 0, total = 0, bonus = 0, next_owned = 0, next_bonus = 0, missing_for_next = 0;
    };

    // floor(numerator / denominator + 1/2) for numerator ≥ 0 and denominator > 0, in integers
    // so that no floating-point error flips a half.
    static int64_t rounded(int64_t numerator, int64_t denominator);
    static int64_t property_value(const json& cell);
    // A percentage: 25 for a complete group of two or more, 10 for two of three or more, else 0.
    static int bonus_for_counts(int64_t total, int64_t held);
    // {"owned", "total", "bonus"}: unmortgaged holdings of `owner` in `group`.
    static json group_progress(const json& board, int64_t owner, std::string_view group);
    // {"effectiveOwned", "total", "bonus", "nextOwned", "nextBonus", "missingForNext"}
    static json group_goal(const json& board, int64_t owner, std::string_view group);
    // The goal record of a group of `total` properties with `owned` held unmortgaged.
    static json goal_for_counts(int64_t total, int64_t owned);
    static Goal goal(int64_t total, int64_t owned);
    static int64_t rent(const json& board, const json& cell, const json& activity = json::object());
    // The same with the owner's group bonus (a percentage) already known.
    static int64_t rent_with_bonus(const json& cell, int64_t bonus, const json& activity = json::object());
    static int64_t upgrade_cost(const json& cell, const json& activity = json::object());
    // Levels 1 to 3 of `cell` under the owner's group `bonus`: the cost of level 1 is the price,
    // then the upgrade cost from the level below.
    static std::array<Quote, 3> growth(const json& cell, int64_t bonus, const json& activity);
    static int64_t mortgage_amount(const json& cell);
    static int64_t redeem_cost(const json& cell);
    static int64_t sale_proceeds(const json& cell);
};

}  // namespace jz
