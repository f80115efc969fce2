/*
 * Works out what each seat is worth and presents it as a ranking of all seats or as a detailed
 * summary of one. Both views, and the plain net figure, rest on totals(), so they agree for the
 * same state. Nothing here changes the match; the results are computed anew on each call.
 */
#include "island/IslandStanding.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "common/JsonRead.h"
#include "island/IslandEconomy.h"
#include "island/IslandGroupCounts.h"
#include "island/IslandMapLayout.h"

namespace jz {

namespace {

struct Totals {
    int64_t cash = 0, value = 0, principal = 0, count = 0, unmortgaged = 0;
    // A mortgaged property still counts with its value, and the principal is taken off: cash 500,
    // properties 300 and principal 120 give 680.
    int64_t net() const { return cash + value - principal; }
};

Totals totals(const IslandState& state, int64_t seat) {
    Totals t;
    t.cash = state.cash(seat);
    for (int64_t index : state.properties_of(seat)) {
        const json& cell = state.cell(index);
        const int64_t mortgage = cell["mortgage"];
        t.value += IslandEconomy::property_value(cell);
        t.principal += mortgage;
        ++t.count;
        // Kept for the ranking, where it decides between seats with equal net assets and cash.
        if (mortgage == 0) ++t.unmortgaged;
    }
    return t;
}

}  // namespace

json IslandStanding::leaderboard(const IslandState& state) {
    struct Row {
        int64_t seat;
        bool bankrupt;
        Totals t;
        // Sorted ascending, this puts solvent seats before bankrupt ones, as false is less than
        // true. The negated amounts then bring the larger values first.
        auto key() const { return std::make_tuple(bankrupt, -t.net(), -t.cash, -t.unmortgaged); }
    };
    std::vector<Row> rows;
    for (int64_t seat = 0; seat < state.seat_count(); ++seat) rows.push_back({seat, state.bankrupt(seat), totals(state, seat)});
    // Stable, so seats with equal keys stay in seat order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key() < b.key(); });
    json out = json::array();
    int64_t rank = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // Equal keys share a rank and the next one skips ahead: four seats with the middle two
        // tied get 1, 2, 2, 4. Comparing with the row before is enough because the rows are
        // sorted.
        if (i == 0 || rows[i - 1].key() != r.key()) rank = int64_t(i) + 1;
        out.push_back({{"seat", r.seat},
                       {"netAssets", r.t.net()},
                       {"cash", r.t.cash},
                       {"propertyValue", r.t.value},
                       {"debtPrincipal", r.t.principal},
                       {"propertyCount", r.t.count},
                       {"unmortgagedCount", r.t.unmortgaged},
                       {"bankrupt", r.bankrupt},
                       {"rank", rank}});
    }
    return out;
}

int64_t IslandStanding::assets(const IslandState& state, int64_t seat) {
    return state.valid_seat(seat) ? totals(state, seat).net() : 0;
}

json IslandStanding::asset_summary(const IslandState& state, int64_t seat, bool with_groups) {
    if (!state.valid_seat(seat)) return json::object();
    const Totals t = totals(state, seat);
    const bool current = seat == state.current_seat;
    const std::string& phase = state.phase;
    // During "debt" the player may raise money by mortgaging or selling but may not redeem, so
    // that phase is missing from the next test.
    const bool managing = current && (phase == "roll" || phase == "end" || phase == "debt");
    const bool redeeming = current && (phase == "roll" || phase == "end");
    const IslandGroupCounts counts(state.board);
    // The bonus goes by the cell's owner, not by `seat`, because the group lists below also
    // contain other players' cells.
    auto rent = [&](const json& cell) {
        return IslandEconomy::rent_with_bonus(cell, counts.bonus(cell["owner"], read_string(cell, "group")),
                                              state.activity());
    };
    json properties = json::array();
    for (int64_t index : state.properties_of(seat)) {
        const json& cell = state.cell(index);
        const int64_t mortgage = cell["mortgage"];
        const int64_t redeem = IslandEconomy::redeem_cost(cell);
        const std::string group = read_string(cell, "group");
        // Each flag looks at its property alone. With 200 cash and two redeem costs of 150, both
        // show canRedeem, though only one can be paid.
        properties.push_back({{"index", index},
                              {"name", cell["name"]},
                              {"level", cell["level"]},
                              {"rent", rent(cell)},
                              {"value", IslandEconomy::property_value(cell)},
                              {"mortgage", mortgage},
                              {"mortgageAmount", IslandEconomy::mortgage_amount(cell)},
                              {"redeemCost", redeem},
                              {"saleProceeds", IslandEconomy::sale_proceeds(cell)},
                              {"groupOwned", counts.owned(seat, group)},
                              {"groupTotal", counts.total(group)},
                              {"groupBonus", counts.bonus(seat, group)},
                              {"canMortgage", managing && mortgage == 0},
                              {"canRedeem", redeeming && mortgage > 0 && t.cash >= redeem},
                              {"canSell", managing}});
    }
    json groups = json::array();
    if (with_groups) {
        // Lists the families in which the seat owns at least one cell, with all cells of the
        // family, whoever owns them.
        for (const IslandFamily& family : IslandMapLayout::FAMILIES) {
            json members = json::array();
            bool held = false;
            for (int64_t index = 0; index < state.board_size(); ++index) {
                const json& cell = state.cell(index);
                // The property test comes first, so the group is read only from cells that are
                // properties.
                if (!state.is_property(index) || cell["group"] != family.id) continue;
                held = held || cell["owner"] == seat;
                members.push_back({{"index", index},
                                   {"name", cell["name"]},
                                   {"owner", cell["owner"]},
                                   {"level", cell["level"]},
                                   {"mortgage", cell["mortgage"]},
                                   {"price", cell["price"]},
                                   {"rent", rent(cell)}});
            }
            // Known only after the whole board was scanned, since the seat's own cell may come
            // last; the collected members are then dropped.
            if (!held) continue;
            json goal = IslandEconomy::goal_for_counts(counts.total(family.id), counts.owned(seat, family.id));
            goal["groupId"] = family.id;
            goal["name"] = family.name;
            goal["members"] = std::move(members);
            groups.push_back(std::move(goal));
        }
    }
    // "total" and "netAssets" carry the same figure. "groups" is present even when not asked for,
    // as an empty list.
    return {{"cash", t.cash},
            {"propertyValue", t.value},
            {"debtPrincipal", t.principal},
            {"netAssets", t.net()},
            {"total", t.net()},
            {"propertyCount", t.count},
            {"properties", std::move(properties)},
            {"groups", std::move(groups)}};
}

}  // namespace jz
