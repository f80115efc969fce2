/*
 * Computes property values, rents, group bonuses and mortgage sums from JSON board cells, in
 * integers throughout. The public methods read the fields through small tolerant helpers and hand
 * plain figures to the formulas, which lets growth() price three levels after reading the cell
 * once. Value, rent and upgrade cost multiply all their percentages first and divide once in
 * rounded(), so no rounding error builds up between factors. Nothing here changes a cell or keeps
 * state.
 */
#include "IslandEconomy.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "JsonRead.h"

namespace jz {

namespace {

// A missing field counts as 0, and so does one that is not an integer, such as 2.5 or a string.
int64_t number(const json& cell, std::string_view key) {
    const json* v = field(cell, key);
    return v && v->is_number_integer() ? v->get<int64_t>() : 0;
}

// Compares a text field without copying it: the formulas run in every automatic step.
bool text_is(const json& cell, std::string_view key, std::string_view value) {
    const json* v = field(cell, key);
    return v && v->is_string() && v->get_ref<const std::string&>() == value;
}

// The clamp keeps the level a valid index into the four-entry factor tables below.
int64_t level_of(const json& cell) { return std::clamp<int64_t>(number(cell, "level"), 0, 3); }

bool activity_is(const json& activity, std::string_view type) { return text_is(activity, "type", type); }

// The formulas on figures already read from a cell.
int64_t value_at(int64_t price, int64_t level) {
    // Percentages of the price by level: a price of 200 is worth 330 at level 2. Level 0 is worth
    // nothing.
    static constexpr std::array<int64_t, 4> FACTOR{0, 100, 165, 265};
    return IslandEconomy::rounded(price * FACTOR[size_t(level)], 100);
}

int64_t rent_at(int64_t base_rent, int64_t level, int64_t bonus, int64_t tourism) {
    // The factors are in fifths, so levels 1 to 3 earn 1, 2.4 and 5 times the base rent. The
    // divisor 50000 is 5 × 100 × 100, for the fifths and the two percentages. Base 20 at level 2
    // with bonus 25 and tourism 125 gives 3750000 / 50000 = 75.
    static constexpr std::array<int64_t, 4> FACTOR{0, 5, 12, 25};
    return IslandEconomy::rounded(base_rent * FACTOR[size_t(level)] * (100 + bonus) * tourism, 50000);
}

int64_t upgrade_cost_at(int64_t price, int64_t level, int64_t discount) {
    // The level is the one being left. Without a discount the cost equals the value gained: 165 -
    // 100 = 65 percent, then 265 - 165 = 100. A price of 200 at level 1 costs 130, or 104 with a
    // discount figure of 80.
    const int64_t share = level == 1 ? 65 : 100;
    return IslandEconomy::rounded(price * share * discount, 10000);
}

// A tourism activity on the cell's group raises its rent by a quarter.
int64_t tourism_percent(const json& cell, const json& activity) {
    return activity_is(activity, "tourism") && text_is(activity, "group", read_text(cell, "group")) ? 125 : 100;
}

int64_t construction_discount(const json& activity) { return activity_is(activity, "construction") ? 80 : 100; }

}  // namespace

int64_t IslandEconomy::rounded(int64_t numerator, int64_t denominator) {
    // Doubling both sides keeps the added half whole: 149 / 100 becomes 398 / 200 = 1, and 150 /
    // 100 becomes 400 / 200 = 2.
    return (2 * numerator + denominator) / (2 * denominator);
}

int64_t IslandEconomy::property_value(const json& cell) { return value_at(number(cell, "price"), level_of(cell)); }

int IslandEconomy::bonus_for_counts(int64_t total, int64_t held) {
    // The complete group is tested first, so 2 of 2 gives 25. A group of one never earns a bonus,
    // and 1 of 2 gives 0.
    if (total > 1 && held == total) return 25;
    if (total > 2 && held >= 2) return 10;
    return 0;
}

namespace {

// (unmortgaged holdings of `owner`, size) of `group`.
std::pair<int64_t, int64_t> group_counts(const json& board, int64_t owner, std::string_view group) {
    int64_t owned = 0, total = 0;
    for (const json& cell : board) {
        // The group first: most cells fail it, and then the kind is not read.
        if (!text_is(cell, "group", group) || !text_is(cell, "kind", "property")) continue;
        ++total;
        // A mortgaged cell still counts in the total but not as owned, so mortgaging one cell of a
        // complete group of three lowers the bonus from 25 to 10. With a negative owner the owned
        // count stays 0, even if cells carry the same negative number.
        if (owner >= 0 && number(cell, "owner") == owner && number(cell, "mortgage") == 0) ++owned;
    }
    return {owned, total};
}

}  // namespace

json IslandEconomy::group_progress(const json& board, int64_t owner, std::string_view group) {
    const auto [owned, total] = group_counts(board, owner, group);
    return {{"owned", owned}, {"total", total}, {"bonus", bonus_for_counts(total, owned)}};
}

json IslandEconomy::group_goal(const json& board, int64_t owner, std::string_view group) {
    const json progress = group_progress(board, owner, group);
    return goal_for_counts(progress["total"], progress["owned"]);
}

IslandEconomy::Goal IslandEconomy::goal(int64_t total, int64_t owned) {
    int64_t target = 0;
    // Holding 1 of 3 aims at 2 for a bonus of 10, and 2 of 3 aims at 3 for 25. A pair has no
    // middle step, so its target is 2 from the start. A complete group or a group of one keeps
    // target 0.
    if (total > 1 && owned < total) target = total > 2 && owned < 2 ? 2 : total;
    // With target 0 the difference would be negative, so the maximum holds the missing count at 0.
    return {owned, total, bonus_for_counts(total, owned), target, target > 0 ? bonus_for_counts(total, target) : 0,
            std::max<int64_t>(0, target - owned)};
}

json IslandEconomy::goal_for_counts(int64_t total, int64_t owned) {
    const Goal g = goal(total, owned);
    // Filled key by key: views build many of these, and nested initialiser lists cost far more.
    json out = json::object();
    out["effectiveOwned"] = g.effective_owned;
    out["total"] = g.total;
    out["bonus"] = g.bonus;
    out["nextOwned"] = g.next_owned;
    out["nextBonus"] = g.next_bonus;
    out["missingForNext"] = g.missing_for_next;
    return out;
}

int64_t IslandEconomy::rent(const json& board, const json& cell, const json& activity) {
    // Tested before the board is walked, since a mortgaged cell earns nothing whatever its group.
    if (number(cell, "mortgage") != 0) return 0;
    const auto [owned, total] = group_counts(board, number(cell, "owner"), read_text(cell, "group"));
    return rent_with_bonus(cell, bonus_for_counts(total, owned), activity);
}

int64_t IslandEconomy::rent_with_bonus(const json& cell, int64_t bonus, const json& activity) {
    // Repeated from rent() because callers with a known bonus come here directly.
    if (number(cell, "mortgage") != 0) return 0;
    return rent_at(number(cell, "baseRent"), level_of(cell), bonus, tourism_percent(cell, activity));
}

int64_t IslandEconomy::upgrade_cost(const json& cell, const json& activity) {
    return upgrade_cost_at(number(cell, "price"), level_of(cell), construction_discount(activity));
}

std::array<IslandEconomy::Quote, 3> IslandEconomy::growth(const json& cell, int64_t bonus, const json& activity) {
    const int64_t price = number(cell, "price"), base_rent = number(cell, "baseRent");
    const bool mortgaged = number(cell, "mortgage") != 0;
    const int64_t tourism = tourism_percent(cell, activity), discount = construction_discount(activity);
    std::array<Quote, 3> out;
    // A price of 100 without an activity gives values 100, 165 and 265 and costs 100, 65 and 100.
    // The construction discount leaves the cost of level 1 alone, and a mortgage zeroes only the
    // rents.
    for (int64_t level = 1; level <= 3; ++level)
        out[size_t(level - 1)] = {level, mortgaged ? 0 : rent_at(base_rent, level, bonus, tourism), value_at(price, level),
                                  level == 1 ? price : upgrade_cost_at(price, level - 1, discount)};
    return out;
}

// An odd value rounds down: 165 lends 82.
int64_t IslandEconomy::mortgage_amount(const json& cell) { return property_value(cell) / 2; }

int64_t IslandEconomy::redeem_cost(const json& cell) {
    // The loan plus a tenth, rounded up by the added 9: 82 gives 911 / 10 = 91. A cell without a
    // mortgage costs 0.
    return (number(cell, "mortgage") * 11 + 9) / 10;
}

int64_t IslandEconomy::sale_proceeds(const json& cell) {
    // Seven tenths of the value, rounded down before the loan is taken off: value 165 with a
    // mortgage of 82 yields 115 - 82 = 33.
    return property_value(cell) * 7 / 10 - number(cell, "mortgage");
}

}  // namespace jz
