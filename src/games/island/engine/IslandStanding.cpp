#include "IslandStanding.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "JsonRead.h"
#include "IslandEconomy.h"
#include "IslandGroupCounts.h"
#include "IslandMapLayout.h"

namespace jz {

namespace {

struct Totals {
    int64_t cash = 0, value = 0, principal = 0, count = 0, unmortgaged = 0;
    int64_t net() const { return cash + value - principal; }
};

Totals totals(const IslandState& state, int64_t seat, const std::vector<int64_t>& properties) {
    Totals t;
    t.cash = state.cash(seat);
    for (int64_t index : properties) {
        const json& cell = state.cell(index);
        const int64_t mortgage = cell["mortgage"];
        t.value += IslandEconomy::property_value(cell);
        t.principal += mortgage;
        ++t.count;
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
        auto key() const { return std::make_tuple(bankrupt, -t.net(), -t.cash, -t.unmortgaged); }
    };
    std::vector<Row> rows;
    for (int64_t seat = 0; seat < state.seat_count(); ++seat) rows.push_back({seat, state.bankrupt(seat), totals(state, seat, state.properties_of(seat))});
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key() < b.key(); });
    json out = json::array();
    int64_t rank = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        if (i == 0 || rows[i - 1].key() != r.key()) rank = int64_t(i) + 1;
        json entry = json::object();
        entry["seat"] = r.seat;
        entry["netAssets"] = r.t.net();
        entry["cash"] = r.t.cash;
        entry["propertyValue"] = r.t.value;
        entry["debtPrincipal"] = r.t.principal;
        entry["propertyCount"] = r.t.count;
        entry["unmortgagedCount"] = r.t.unmortgaged;
        entry["bankrupt"] = r.bankrupt;
        entry["rank"] = rank;
        out.push_back(std::move(entry));
    }
    return out;
}

int64_t IslandStanding::assets(const IslandState& state, int64_t seat) {
    return state.valid_seat(seat) ? totals(state, seat, state.properties_of(seat)).net() : 0;
}

json IslandStanding::asset_summary(const IslandState& state, int64_t seat, bool with_groups) {
    return asset_summary(state, IslandGroupCounts(state.board), seat, with_groups);
}

json IslandStanding::asset_summary(const IslandState& state, const IslandGroupCounts& counts, int64_t seat,
                                   bool with_groups) {
    if (!state.valid_seat(seat)) return json::object();
    const std::vector<int64_t> owned = state.properties_of(seat);
    const Totals t = totals(state, seat, owned);
    const bool current = seat == state.current_seat;
    const std::string& phase = state.phase;
    const bool managing = current && (phase == "roll" || phase == "end" || phase == "debt");
    const bool redeeming = current && (phase == "roll" || phase == "end");
    auto rent = [&](const json& cell) {
        return IslandEconomy::rent_with_bonus(cell, counts.bonus(cell["owner"], read_string(cell, "group")),
                                              state.activity());
    };
    json properties = json::array();
    for (int64_t index : owned) {
        const json& cell = state.cell(index);
        const int64_t mortgage = cell["mortgage"];
        const int64_t redeem = IslandEconomy::redeem_cost(cell);
        const std::string group = read_string(cell, "group");
        json entry = json::object();
        entry["index"] = index;
        entry["name"] = cell["name"];
        entry["level"] = cell["level"];
        entry["rent"] = rent(cell);
        entry["value"] = IslandEconomy::property_value(cell);
        entry["mortgage"] = mortgage;
        entry["mortgageAmount"] = IslandEconomy::mortgage_amount(cell);
        entry["redeemCost"] = redeem;
        entry["saleProceeds"] = IslandEconomy::sale_proceeds(cell);
        entry["groupOwned"] = counts.owned(seat, group);
        entry["groupTotal"] = counts.total(group);
        entry["groupBonus"] = counts.bonus(seat, group);
        entry["canMortgage"] = managing && mortgage == 0;
        entry["canRedeem"] = redeeming && mortgage > 0 && t.cash >= redeem;
        entry["canSell"] = managing;
        properties.push_back(std::move(entry));
    }
    json groups = json::array();
    if (with_groups) {
        // The properties of each family in route order, found in one pass; only the families the
        // seat holds a plot of are shown.
        std::array<std::vector<int64_t>, IslandMapLayout::FAMILIES.size()> family_cells;
        std::array<bool, IslandMapLayout::FAMILIES.size()> held{};
        for (int64_t index = 0; index < state.board_size(); ++index) {
            if (!state.is_property(index)) continue;
            const json& cell = state.cell(index);
            // Read once and compared as text: comparing the record with each id would copy it.
            const std::string group = read_string(cell, "group");
            for (size_t k = 0; k < IslandMapLayout::FAMILIES.size(); ++k) {
                if (group != IslandMapLayout::FAMILIES[k].id) continue;
                family_cells[k].push_back(index);
                held[k] = held[k] || cell["owner"] == seat;
                break;
            }
        }
        for (size_t k = 0; k < IslandMapLayout::FAMILIES.size(); ++k) {
            if (!held[k]) continue;
            const IslandFamily& family = IslandMapLayout::FAMILIES[k];
            json members = json::array();
            for (int64_t index : family_cells[k]) {
                const json& cell = state.cell(index);
                json member = json::object();
                member["index"] = index;
                member["name"] = cell["name"];
                member["owner"] = cell["owner"];
                member["level"] = cell["level"];
                member["mortgage"] = cell["mortgage"];
                member["price"] = cell["price"];
                member["rent"] = rent(cell);
                members.push_back(std::move(member));
            }
            json goal = IslandEconomy::goal_for_counts(counts.total(family.id), counts.owned(seat, family.id));
            goal["groupId"] = family.id;
            goal["name"] = family.name;
            goal["members"] = std::move(members);
            groups.push_back(std::move(goal));
        }
    }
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
