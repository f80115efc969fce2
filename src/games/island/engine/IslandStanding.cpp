/*
 * Works out seats' wealth from the match state and writes it either as JSON records or directly as
 * text. Both forms draw on the same intermediate rows: `ranking` feeds the two leaderboard
 * writers, and `summarise` feeds the two asset summary writers, so the figures are computed in one
 * place. `totals` underlies both paths and the single net figure of `assets`. A field added to a
 * record must also be added to its text writer, at its sorted position, or the two outputs drift
 * apart. Rows hold pointers into the board, so the state must stay unchanged while they are in
 * use.
 */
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

// The running sums of one seat. With cash 500, property value 300 and mortgage principal 100,
// `net` is 500 + 300 - 100 = 700; the debt is taken off here and not from `value`.
struct Totals {
    int64_t cash = 0, value = 0, principal = 0, count = 0, unmortgaged = 0;
    int64_t net() const { return cash + value - principal; }
};

// `properties` must hold the indexes of property cells that belong to `seat`; ownership is not
// checked again here. The callers gather the list, so that a ranking of the whole table needs one
// board pass instead of one for each seat.
Totals totals(const IslandState& state, int64_t seat, const std::vector<int64_t>& properties) {
    Totals t;
    t.cash = state.cash(seat);
    for (int64_t index : properties) {
        const json& cell = state.cell(index);
        const int64_t mortgage = cell["mortgage"];
        t.value += IslandEconomy::property_value(cell);
        t.principal += mortgage;
        ++t.count;
        // A principal of zero is what marks a plot as free of mortgage; the count serves as the
        // last tie-break in the ranking.
        if (mortgage == 0) ++t.unmortgaged;
    }
    return t;
}

}  // namespace

namespace {

// One leaderboard line before it is written out. `rank` stays 0 until `ranking` has sorted the
// rows.
struct RankedRow {
    int64_t seat;
    bool bankrupt;
    Totals t;
    int64_t rank = 0;
    // Sorts ascending, so the amounts are negated to put larger ones first, while false before
    // true puts solvent seats ahead of bankrupt ones whatever their assets. Net 700 with cash 200
    // beats net 700 with cash 100, because -200 is less than -100.
    auto key() const { return std::make_tuple(bankrupt, -t.net(), -t.cash, -t.unmortgaged); }
};

std::vector<RankedRow> ranking(const IslandState& state) {
    // Every seat's properties from one pass over the board.
    std::vector<std::vector<int64_t>> properties(size_t(state.seat_count()));
    // The seat check must come before the owner is used as a vector index: an unowned plot has
    // owner -1, which would turn into a huge `size_t`.
    for (int64_t index = 0; index < state.board_size(); ++index)
        if (state.is_property(index) && state.valid_seat(state.owner(index))) properties[size_t(state.owner(index))].push_back(index);
    std::vector<RankedRow> rows;
    for (int64_t seat = 0; seat < state.seat_count(); ++seat)
        rows.push_back({seat, state.bankrupt(seat), totals(state, seat, properties[size_t(seat)])});
    // Seats with equal keys keep their seat order, so the same state gives the same list.
    std::stable_sort(rows.begin(), rows.end(), [](const RankedRow& a, const RankedRow& b) { return a.key() < b.key(); });
    // A row that ties with the one before copies its rank, otherwise it takes its position plus
    // one. Keys A, B, B, C get 1, 2, 2, 4: the third row copies 2 and the fourth takes 3 + 1.
    // Going front to back matters, as the previous rank must already be set.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].rank = i > 0 && rows[i - 1].key() == rows[i].key() ? rows[i - 1].rank : int64_t(i) + 1;
    return rows;
}

}  // namespace

json IslandStanding::leaderboard(const IslandState& state) {
    json out = json::array();
    for (const RankedRow& r : ranking(state)) {
        json entry = json::object();
        entry["seat"] = r.seat;
        entry["netAssets"] = r.t.net();
        entry["cash"] = r.t.cash;
        entry["propertyValue"] = r.t.value;
        entry["debtPrincipal"] = r.t.principal;
        entry["propertyCount"] = r.t.count;
        entry["unmortgagedCount"] = r.t.unmortgaged;
        entry["bankrupt"] = r.bankrupt;
        entry["rank"] = r.rank;
        out.push_back(std::move(entry));
    }
    return out;
}

// The keys in the serialiser's order (sorted).
void IslandStanding::append_leaderboard(std::string& out, const IslandState& state) {
    // The rows come from the same `ranking` call as in `leaderboard`, so only the spelling and
    // order of the keys have to be kept in step by hand.
    append_list(out, ranking(state), [&](const RankedRow& r) {
        out += '{';
        append_key(out, "bankrupt");
        append_bool(out, r.bankrupt);
        append_key(out, "cash");
        append_integer(out, r.t.cash);
        append_key(out, "debtPrincipal");
        append_integer(out, r.t.principal);
        append_key(out, "netAssets");
        append_integer(out, r.t.net());
        append_key(out, "propertyCount");
        append_integer(out, r.t.count);
        append_key(out, "propertyValue");
        append_integer(out, r.t.value);
        append_key(out, "rank");
        append_integer(out, r.rank);
        append_key(out, "seat");
        append_integer(out, r.seat);
        append_key(out, "unmortgagedCount");
        append_integer(out, r.t.unmortgaged);
        out += '}';
    });
}

// An invalid seat counts as 0, which a caller cannot tell apart from a seat whose assets come to
// exactly 0.
int64_t IslandStanding::assets(const IslandState& state, int64_t seat) {
    return state.valid_seat(seat) ? totals(state, seat, state.properties_of(seat)).net() : 0;
}

// Counts the groups afresh from the board for this one call; a caller that asks for several seats
// saves work by passing its own counts.
json IslandStanding::asset_summary(const IslandState& state, int64_t seat, bool with_groups) {
    return asset_summary(state, IslandGroupCounts(state.board), seat, with_groups);
}

namespace {

// A seat's asset summary as plain figures, which the record and its text are both written from.
struct PropertyRow {
    int64_t index = 0;
    // Borrowed from the state's board, as is the pointer in `MemberRow`; neither row owns its
    // cell.
    const json* cell = nullptr;
    int64_t rent = 0, value = 0, mortgage = 0, mortgage_amount = 0, redeem_cost = 0, sale_proceeds = 0;
    int64_t group_owned = 0, group_total = 0, group_bonus = 0;
    bool can_mortgage = false, can_redeem = false, can_sell = false;
};
struct MemberRow {
    int64_t index = 0;
    const json* cell = nullptr;
    int64_t rent = 0;
};
// One family with its plots, including those held by other seats or by nobody. `family` points
// into the fixed table of the map layout.
struct GroupRow {
    const IslandFamily* family = nullptr;
    IslandEconomy::Goal goal;
    std::vector<MemberRow> members;
};
struct Summary {
    Totals totals;
    std::vector<PropertyRow> properties;
    std::vector<GroupRow> groups;
};

// `counts` must have been taken from this same board, since ownership is read from the state while
// group sizes and bonuses come from `counts`. The caller checks that the seat is valid, because
// `totals` reads its player record.
Summary summarise(const IslandState& state, const IslandGroupCounts& counts, int64_t seat, bool with_groups) {
    // The seat's properties and those of each family, in route order, from one pass; only the
    // families the seat holds a plot of are shown.
    std::vector<int64_t> owned;
    // Both arrays run parallel to `FAMILIES`: slot k belongs to family k.
    std::array<std::vector<int64_t>, IslandMapLayout::FAMILIES.size()> family_cells;
    std::array<bool, IslandMapLayout::FAMILIES.size()> held{};
    for (int64_t index = 0; index < state.board_size(); ++index) {
        if (!state.is_property(index)) continue;
        const json& cell = state.cell(index);
        const bool own = state.owner(index) == seat;
        if (own) owned.push_back(index);
        // Without groups no family is ever marked as held, so the later group loop adds nothing.
        if (!with_groups) continue;
        const std::string_view group = read_text(cell, "group");
        for (size_t k = 0; k < IslandMapLayout::FAMILIES.size(); ++k) {
            if (group != IslandMapLayout::FAMILIES[k].id) continue;
            family_cells[k].push_back(index);
            // One plot of the seat is enough to show the family, but its cells are collected
            // whoever owns them, since the seat's first plot may come late on the route.
            held[k] = held[k] || own;
            break;
        }
    }
    Summary out;
    const Totals t = out.totals = totals(state, seat, owned);
    const bool current = seat == state.current_seat;
    const std::string& phase = state.phase;
    // Plots can be mortgaged or sold while a debt is being settled, but redeeming, which costs
    // cash, is left out of that phase. A seat that is not on turn gets false for all three flags.
    const bool managing = current && (phase == "roll" || phase == "end" || phase == "debt");
    const bool redeeming = current && (phase == "roll" || phase == "end");
    // Uses the bonus of the cell's own owner, not of the summarised seat, so a rival's plot in a
    // family list shows the rent that rival would collect.
    auto rent = [&](const json& cell) {
        return IslandEconomy::rent_with_bonus(cell, counts.bonus(cell["owner"], read_text(cell, "group")), state.activity());
    };
    out.properties.reserve(owned.size());
    for (int64_t index : owned) {
        const json& cell = state.cell(index);
        // The reference stays valid for the whole pass, because the space was reserved beforehand
        // and nothing else is appended.
        PropertyRow& row = out.properties.emplace_back();
        const std::string_view group = read_text(cell, "group");
        row.index = index;
        row.cell = &cell;
        row.mortgage = cell["mortgage"];
        row.rent = rent(cell);
        row.value = IslandEconomy::property_value(cell);
        row.mortgage_amount = IslandEconomy::mortgage_amount(cell);
        row.redeem_cost = IslandEconomy::redeem_cost(cell);
        row.sale_proceeds = IslandEconomy::sale_proceeds(cell);
        row.group_owned = counts.owned(seat, group);
        row.group_total = counts.total(group);
        row.group_bonus = counts.bonus(seat, group);
        row.can_mortgage = managing && row.mortgage == 0;
        // Needs an open mortgage and enough cash for the full redeem cost: with cost 110, cash 110
        // is enough and 109 is not.
        row.can_redeem = redeeming && row.mortgage > 0 && t.cash >= row.redeem_cost;
        // Does not look at the mortgage, so a mortgaged plot is offered for sale too.
        row.can_sell = managing;
    }
    for (size_t k = 0; k < IslandMapLayout::FAMILIES.size(); ++k) {
        if (!held[k]) continue;
        const IslandFamily& family = IslandMapLayout::FAMILIES[k];
        GroupRow& row = out.groups.emplace_back();
        row.family = &family;
        row.goal = IslandEconomy::goal(counts.total(family.id), counts.owned(seat, family.id));
        // The indexes were gathered in ascending order, so the members come out in route order.
        for (int64_t index : family_cells[k]) row.members.push_back({index, &state.cell(index), rent(state.cell(index))});
    }
    return out;
}

}  // namespace

// Builds the record from the rows of `summarise`. Name, level, owner and price are copied from the
// cell as stored, while the other figures come ready from the rows.
json IslandStanding::asset_summary(const IslandState& state, const IslandGroupCounts& counts, int64_t seat,
                                   bool with_groups) {
    if (!state.valid_seat(seat)) return json::object();
    const Summary s = summarise(state, counts, seat, with_groups);
    json properties = json::array();
    for (const PropertyRow& row : s.properties) {
        const json& cell = *row.cell;
        json entry = json::object();
        entry["index"] = row.index;
        entry["name"] = cell["name"];
        entry["level"] = cell["level"];
        entry["rent"] = row.rent;
        entry["value"] = row.value;
        entry["mortgage"] = row.mortgage;
        entry["mortgageAmount"] = row.mortgage_amount;
        entry["redeemCost"] = row.redeem_cost;
        entry["saleProceeds"] = row.sale_proceeds;
        entry["groupOwned"] = row.group_owned;
        entry["groupTotal"] = row.group_total;
        entry["groupBonus"] = row.group_bonus;
        entry["canMortgage"] = row.can_mortgage;
        entry["canRedeem"] = row.can_redeem;
        entry["canSell"] = row.can_sell;
        properties.push_back(std::move(entry));
    }
    json groups = json::array();
    for (const GroupRow& row : s.groups) {
        json members = json::array();
        for (const MemberRow& m : row.members) {
            const json& cell = *m.cell;
            json member = json::object();
            member["index"] = m.index;
            member["name"] = cell["name"];
            member["owner"] = cell["owner"];
            member["level"] = cell["level"];
            member["mortgage"] = cell["mortgage"];
            member["price"] = cell["price"];
            member["rent"] = m.rent;
            members.push_back(std::move(member));
        }
        // The goal record is worked out again from the two counts in the row, whereas the text
        // writer prints the row's goal fields directly. Both ways must yield the same figures for
        // the two outputs to agree. Group id, name and members are added on top.
        json goal = IslandEconomy::goal_for_counts(row.goal.total, row.goal.effective_owned);
        goal["groupId"] = row.family->id;
        goal["name"] = row.family->name;
        goal["members"] = std::move(members);
        groups.push_back(std::move(goal));
    }
    const Totals& t = s.totals;
    // `total` and `netAssets` carry the same figure under two keys.
    return {{"cash", t.cash},
            {"propertyValue", t.value},
            {"debtPrincipal", t.principal},
            {"netAssets", t.net()},
            {"total", t.net()},
            {"propertyCount", t.count},
            {"properties", std::move(properties)},
            {"groups", std::move(groups)}};
}

// The keys in the serialiser's order (sorted).
void IslandStanding::append_asset_summary(std::string& out, const IslandState& state, const IslandGroupCounts& counts,
                                          int64_t seat) {
    // Matches the empty record that `asset_summary` returns for such a seat.
    if (!state.valid_seat(seat)) {
        out += "{}";
        return;
    }
    const Summary s = summarise(state, counts, seat, true);
    const Totals& t = s.totals;
    out += '{';
    append_key(out, "cash");
    append_integer(out, t.cash);
    append_key(out, "debtPrincipal");
    append_integer(out, t.principal);
    append_key(out, "groups");
    // The nested keys are sorted at their own level too, so `members` falls between `groupId` and
    // `missingForNext` although the record adds it last.
    append_list(out, s.groups, [&](const GroupRow& row) {
        const IslandEconomy::Goal& g = row.goal;
        out += '{';
        append_key(out, "bonus");
        append_integer(out, g.bonus);
        append_key(out, "effectiveOwned");
        append_integer(out, g.effective_owned);
        append_key(out, "groupId");
        append_json_string(out, row.family->id);
        append_key(out, "members");
        append_list(out, row.members, [&](const MemberRow& m) {
            const json& cell = *m.cell;
            out += '{';
            append_key(out, "index");
            append_integer(out, m.index);
            append_key(out, "level");
            // Values taken from the cell are dumped as the JSON they are, so they read the same as
            // the copies in the record; computed figures go through `append_integer`.
            dump_append(out, cell["level"]);
            append_key(out, "mortgage");
            dump_append(out, cell["mortgage"]);
            append_key(out, "name");
            dump_append(out, cell["name"]);
            append_key(out, "owner");
            dump_append(out, cell["owner"]);
            append_key(out, "price");
            dump_append(out, cell["price"]);
            append_key(out, "rent");
            append_integer(out, m.rent);
            out += '}';
        });
        append_key(out, "missingForNext");
        append_integer(out, g.missing_for_next);
        append_key(out, "name");
        append_json_string(out, row.family->name);
        append_key(out, "nextBonus");
        append_integer(out, g.next_bonus);
        append_key(out, "nextOwned");
        append_integer(out, g.next_owned);
        append_key(out, "total");
        append_integer(out, g.total);
        out += '}';
    });
    append_key(out, "netAssets");
    append_integer(out, t.net());
    append_key(out, "properties");
    append_list(out, s.properties, [&](const PropertyRow& row) {
        const json& cell = *row.cell;
        out += '{';
        append_key(out, "canMortgage");
        append_bool(out, row.can_mortgage);
        append_key(out, "canRedeem");
        append_bool(out, row.can_redeem);
        append_key(out, "canSell");
        append_bool(out, row.can_sell);
        append_key(out, "groupBonus");
        append_integer(out, row.group_bonus);
        append_key(out, "groupOwned");
        append_integer(out, row.group_owned);
        append_key(out, "groupTotal");
        append_integer(out, row.group_total);
        append_key(out, "index");
        append_integer(out, row.index);
        append_key(out, "level");
        dump_append(out, cell["level"]);
        append_key(out, "mortgage");
        append_integer(out, row.mortgage);
        append_key(out, "mortgageAmount");
        append_integer(out, row.mortgage_amount);
        append_key(out, "name");
        dump_append(out, cell["name"]);
        append_key(out, "redeemCost");
        append_integer(out, row.redeem_cost);
        append_key(out, "rent");
        append_integer(out, row.rent);
        append_key(out, "saleProceeds");
        append_integer(out, row.sale_proceeds);
        append_key(out, "value");
        append_integer(out, row.value);
        out += '}';
    });
    append_key(out, "propertyCount");
    append_integer(out, t.count);
    append_key(out, "propertyValue");
    append_integer(out, t.value);
    append_key(out, "total");
    append_integer(out, t.net());
    out += '}';
}

}  // namespace jz
