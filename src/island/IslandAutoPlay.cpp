/*
 * Picks one action for the current seat from the phase and the money it holds. `act` tries the
 * helpers in a fixed order; each returns false when it has nothing worth doing, which passes the
 * turn's choice to the next, and `fallback` makes the plain move that keeps the game going.
 * Optional spending must leave `ai_cash_reserve` untouched. Choices use no randomness here, and
 * ties are settled by a fixed order, so equal states lead to equal choices.
 */
#include "island/IslandAutoPlay.h"

#include <array>
#include <cstdlib>
#include <string>

#include "common/JsonRead.h"
#include "core/GameSeat.h"
#include "island/IslandEconomy.h"
#include "island/IslandItemTargets.h"
#include "island/IslandItems.h"
#include "island/IslandMatch.h"

namespace jz {

namespace {

// Ranks plots against each other: a base rent of 36 at level 2 gives 72. A plot at level 0 gives 0
// whatever its base rent, so unbuilt plots tie.
int64_t base_times_level(const IslandState& state, int64_t index) {
    const json& cell = state.cell(index);
    return cell["baseRent"].get<int64_t>() * cell["level"].get<int64_t>();
}

bool owns_level_two(const IslandState& state, int64_t seat) {
    for (int64_t index : state.properties_of(seat))
        if (state.cell(index)["level"].get<int64_t>() >= 2) return true;
    return false;
}

// Tells whether there is any plot on which this seat could owe rent; unowned plots carry owner -1
// and do not count.
bool someone_else_owns(const IslandState& state, int64_t seat) {
    for (int64_t index = 0; index < state.board_size(); ++index)
        if (state.is_property(index) && state.owner(index) >= 0 && state.owner(index) != seat) return true;
    return false;
}

// The first target with the highest value of `score`.
template <typename Score>
const json* best(const json& targets, Score score) {
    // Stays null only for an empty list. The `!out` test admits the first target even when its
    // score is negative, as remote dice scores can be. The result points into `targets`, which
    // must outlive it.
    const json* out = nullptr;
    int64_t top = 0;
    for (const json& t : targets) {
        const int64_t s = score(t);
        if (!out || s > top) {
            out = &t;
            top = s;
        }
    }
    return out;
}

}  // namespace

// The order of the tests is the priority. Debt comes first and ends the call, so a seat that owes
// money does nothing else. Every later step returns as soon as it has acted, which keeps a call to
// one action, and the caller has to call again for the next.
bool IslandAutoPlay::act(IslandMatch& match, int64_t now_ms) {
    IslandState& state = match.state();
    // A copy, so the tests below keep to the phase the call began with, whatever the match
    // operations do to the state.
    const std::string phase = state.phase;
    const json& player = state.player(state.current_seat);
    if (phase == "debt") {
        match.raise_money(now_ms);
        return true;
    }
    // A human who is online just leaves the service cell, with nothing redeemed, bought or ridden
    // for them. A player record without "online" counts as online. AI seats and offline humans go
    // on to `serve`.
    if (phase == "service" && player["kind"] != GameSeat::AI && read_bool(player, "online", true))
        return match.leave_service(now_ms);
    if (phase == "service" && serve(match, now_ms)) return true;
    if ((phase == "roll" || phase == "end") && redeem(match, now_ms)) return true;
    if ((phase == "roll" || phase == "service") && buy_item(match, now_ms)) return true;
    if ((phase == "roll" || phase == "end") && !state.item_used && use_item(match, now_ms)) return true;
    return fallback(match, now_ms);
}

// Looks one roll ahead and goes round the end of the board by the modulo. The sum is 36 times the
// expected rent, which is fine for comparing two cells but is not an amount of money.
int64_t IslandAutoPlay::ferry_risk(const IslandState& state, int64_t seat, int64_t index) {
    int64_t risk = 0;
    for (int64_t s = 2; s <= 12; ++s) {
        const int64_t cell = (index + s) % state.board_size();
        if (!state.is_property(cell) || state.owner(cell) < 0 || state.owner(cell) == seat) continue;
        // The weight is 1 for a distance of 2 or 12 and 6 for 7, so a rent of 50 seven cells ahead
        // adds 300.
        risk += state.rent(cell) * (6 - std::abs(7 - s));
    }
    return risk;
}

// Handles the bank and the ferry only. False means no deal was made; `act` then tries a purchase,
// which is how an item shop gets served, and otherwise leaves the cell.
bool IslandAutoPlay::serve(IslandMatch& match, int64_t now_ms) {
    IslandState& state = match.state();
    const int64_t seat = state.current_seat, cash = state.cash(seat);
    const std::string type = read_string(state.service, "type");
    if (type == "bank") {
        // Held in a local because `chosen` points into its offers.
        const json view = match.service_view(seat);
        // Equal base rent × level: the lower route index, so a seed replays exactly.
        const json* chosen = nullptr;
        for (const json& offer : view["offers"]) {
            const int64_t index = offer["propertyIndex"];
            // The price must fit on top of the reserve: with a reserve of 200, an offer at 90
            // needs 290 in cash.
            if (!offer["available"].get<bool>() || cash < offer["price"].get<int64_t>() + match.ai_cash_reserve) continue;
            if (!chosen || base_times_level(state, index) > base_times_level(state, (*chosen)["propertyIndex"]) ||
                (base_times_level(state, index) == base_times_level(state, (*chosen)["propertyIndex"]) &&
                 index < (*chosen)["propertyIndex"].get<int64_t>()))
                chosen = &offer;
        }
        return chosen && match.bank_redeem((*chosen)["propertyIndex"], now_ms);
    }
    if (type == "ferry") {
        const int64_t at = state.player(seat)["position"];
        const json view = match.service_view(seat);
        if (cash < IslandMatch::FERRY_FARE + match.ai_cash_reserve) return false;
        // Rides only when the far side is strictly less risky; at equal risk the fare would buy
        // nothing.
        if (ferry_risk(state, seat, view["destination"]) >= ferry_risk(state, seat, at)) return false;
        return match.ferry(now_ms);
    }
    return false;
}

// Pays off the affordable mortgage on the plot with the highest base rent × level. One plot is
// redeemed per call, so several take several steps. On equal scores the plot listed first by
// `properties_of` stays chosen.
bool IslandAutoPlay::redeem(IslandMatch& match, int64_t now_ms) {
    IslandState& state = match.state();
    const int64_t seat = state.current_seat;
    int64_t chosen = -1;
    for (int64_t index : state.properties_of(seat)) {
        const json& cell = state.cell(index);
        if (cell["mortgage"] == 0 || IslandEconomy::redeem_cost(cell) + match.ai_cash_reserve > state.cash(seat)) continue;
        if (chosen < 0 || base_times_level(state, index) > base_times_level(state, chosen)) chosen = index;
    }
    if (chosen < 0 || !match.manage_property("redeem", chosen, now_ms)) return false;
    // Set only after the match accepted the redemption; a refusal leaves the timer alone and lets
    // `act` try something else.
    state.next_auto_ms = now_ms + IslandMatch::AUTO_STEP_MS;
    return true;
}

// Walks the kinds in order of preference and buys the first that is not held already, is
// affordable above the reserve and has a use on the present board. A refused purchase ends the
// search, and no later kind is tried.
bool IslandAutoPlay::buy_item(IslandMatch& match, int64_t now_ms) {
    static constexpr std::array<std::string_view, 6> ORDER{"build_coupon", "remote_dice", "rent_waiver",
                                                           "shield",       "roadblock",   "demolition"};
    IslandState& state = match.state();
    const int64_t seat = state.current_seat, cash = state.cash(seat);
    const bool shop = state.phase == "service" && read_string(state.service, "type") == "item_shop";
    const int64_t turn = state.player(seat)["personalTurn"];
    // Away from the shop, buying is open only in the roll phase of personal turns 4, 8, 12 and so
    // on. The `turn <= 0` test is needed because 0 also divides by 4.
    if (state.purchased_this_turn || (!shop && (state.phase != "roll" || turn <= 0 || turn % 4 != 0))) return false;
    const json supply = match.supply_view(seat);
    for (std::string_view kind : ORDER) {
        bool held = false;
        for (const json& item : state.player(seat)["inventory"]) held = held || item["type"] == kind;
        if (held) continue;
        const json* offer = nullptr;
        for (const json& o : supply["offers"])
            if (o["itemType"] == kind) offer = &o;
        if (!offer || !(*offer)["available"].get<bool>() || cash < (*offer)["price"].get<int64_t>() + match.ai_cash_reserve)
            continue;
        // A waiver is for a seat short of money; above 900 the rent can simply be paid.
        if (kind == "rent_waiver" && cash > 900) continue;
        if (kind == "shield" && !owns_level_two(state, seat)) continue;
        const json targets = IslandItemTargets::targets(state, seat, kind, false);
        if (targets.empty()) continue;
        // A roadblock is worth buying only if it can stand on one of the seat's own plots, the
        // same limit `use_item` applies when placing it.
        if (kind == "roadblock" &&
            std::none_of(targets.begin(), targets.end(), [&](const json& t) { return state.owner(t["id"]) == seat; }))
            continue;
        return match.purchase(kind, shop ? "shop" : "delivery", now_ms);
    }
    return false;
}

// Looks for the first held kind, in its own order, that has a target and meets that kind's
// condition. The order differs from the buying order: remote dice come last, and only before the
// roll, since they replace it.
bool IslandAutoPlay::use_item(IslandMatch& match, int64_t now_ms) {
    static constexpr std::array<std::string_view, 6> ORDER{"build_coupon", "demolition", "shield",
                                                           "rent_waiver",  "roadblock",  "remote_dice"};
    IslandState& state = match.state();
    const int64_t seat = state.current_seat;
    const json& inventory = state.player(seat)["inventory"];
    for (std::string_view kind : ORDER) {
        size_t slot = 0;
        while (slot < inventory.size() && inventory[slot]["type"] != kind) ++slot;
        if (slot == inventory.size() || (kind == "remote_dice" && state.phase != "roll")) continue;
        json targets = IslandItemTargets::targets(state, seat, kind, false);
        if (kind == "roadblock") {
            json own = json::array();
            for (const json& t : targets)
                if (state.owner(t["id"]) == seat) own.push_back(t);
            // Only the seat's own plots remain, so that a stopped opponent lands where this seat
            // collects.
            targets = std::move(own);
        }
        if (targets.empty()) continue;
        // Left null when the kind's condition fails, which sends the loop on to the next kind. It
        // points into `targets`, so that list must not change afterwards.
        const json* target = nullptr;
        if (kind == "shield") {
            if (owns_level_two(state, seat)) target = &targets[0];
        } else if (kind == "rent_waiver") {
            // Stricter than the 900 limit for buying, so a waiver bought at 800 is kept until cash
            // falls to 700 or less.
            if (state.cash(seat) <= 700 && someone_else_owns(state, seat)) target = &targets[0];
        } else if (kind == "remote_dice") {
            // The lowest score: the dearest unowned plot, else the smallest rent to pay.
            target = best(targets, [&](const json& t) {
                const json& cell = state.cell(t["landing"]);
                // An unowned plot at 195 ends up as 195, an unowned cell with price 0 as 0, and a
                // landing that costs 30 as -300. Any plot for sale therefore beats any landing
                // with rent.
                const int64_t score = cell["owner"] == -1 ? -cell["price"].get<int64_t>() : 10 * t["rent"].get<int64_t>();
                return -score;
            });
        } else {
            // Build coupon, demolition and roadblock all go to the target with the highest rent.
            target = best(targets, [](const json& t) { return t["rent"].get<int64_t>(); });
        }
        if (!target) continue;
        match.use_item(slot, (*target)["id"], now_ms);
        return true;
    }
    return false;
}

// Makes the move that advances the phase when nothing better was found. Returns false for a phase
// it does not know.
bool IslandAutoPlay::fallback(IslandMatch& match, int64_t now_ms) {
    IslandState& state = match.state();
    const int64_t seat = state.current_seat;
    const std::string& phase = state.phase;
    if (phase == "service") return match.leave_service(now_ms);
    if (phase == "roll") return match.roll(now_ms);
    if (phase == "offer") {
        const int64_t price = state.cell(state.pending_property)["price"];
        if (state.cash(seat) >= price + match.ai_cash_reserve) return match.buy(now_ms);
        return match.skip(now_ms);
    }
    if (phase == "end") {
        const int64_t at = state.player(seat)["position"];
        // One upgrade a turn, and only on the plot the seat stands on, if it is its own,
        // unmortgaged and below level 3.
        const bool allowed = !state.upgrade_used && state.is_property(at) && state.owner(at) == seat &&
                             state.cell(at)["mortgage"] == 0 && state.cell(at)["level"].get<int64_t>() < 3;
        // The upgrade is the last operand, so it runs only when affordable; if the match refuses
        // it, the turn ends instead.
        if (allowed && state.cash(seat) >= state.upgrade_cost(at) + match.ai_cash_reserve && match.upgrade(now_ms))
            return true;
        return match.end_turn(now_ms);
    }
    return false;
}

}  // namespace jz
