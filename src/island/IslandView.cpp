/*
 * Turns the match state into the JSON that one member receives. The build step reads the state and
 * the feed through const references and edits only copies, so making a record leaves the match
 * unchanged. The seat is checked once at the start, and seat-dependent parts such as the service
 * and supply views are filled in or left empty from that check. For the cells it calls the board
 * step, which tallies the group holdings once and passes the tally to the rent, bonus and growth
 * figures of each property, so they agree with one another.
 */
#include "island/IslandView.h"

#include <algorithm>

#include "common/JsonRead.h"
#include "island/IslandEconomy.h"
#include "island/IslandGroupCounts.h"
#include "island/IslandItemTargets.h"
#include "island/IslandMatch.h"
#include "island/IslandStanding.h"

namespace jz {

namespace {

// Levels 1 to 3 of a property imagined owned by its owner, or by the viewer when unowned; the
// other cells stay as they are.
json growth(const IslandState& state, const IslandGroupCounts& counts, const json& cell, int64_t seat) {
    // The level is varied on a copy, while price and owner are still read from the untouched cell.
    json imagined = cell;
    const int64_t owner = cell["owner"] == -1 ? seat : cell["owner"].get<int64_t>();
    const std::string group = read_string(cell, "group");
    // An unowned plot joins the viewer's holdings; it carries no mortgage.
    const int64_t owned = counts.owned(owner, group) + (cell["owner"] == -1 && owner >= 0 ? 1 : 0);
    // With neither an owner nor a seated viewer, the owner stays -1 and no bonus applies.
    // Otherwise the plot counts as held: a viewer with 2 of a group's 3 plots who looks at the
    // unowned third is quoted the bonus for 3 of 3.
    const int bonus = owner >= 0 ? IslandEconomy::bonus_for_counts(counts.total(group), owned) : 0;
    json quotes = json::array();
    for (int64_t level = 1; level <= 3; ++level) {
        // The upgrade cost is asked of the cell one level below the quoted one, so this must come
        // before the level is raised for rent and value. The level 2 quote passes level 1 to the
        // cost and level 2 to the rent; level 1 costs the purchase price instead.
        imagined["level"] = level - 1;
        const int64_t cost = level == 1 ? cell["price"].get<int64_t>() : IslandEconomy::upgrade_cost(imagined, state.activity());
        imagined["level"] = level;
        quotes.push_back({{"level", level},
                          {"rent", IslandEconomy::rent_with_bonus(imagined, bonus, state.activity())},
                          {"value", IslandEconomy::property_value(imagined)},
                          {"cost", cost}});
    }
    return quotes;
}

}  // namespace

json IslandView::board(const IslandMatch& match, int64_t seat) {
    const IslandState& state = match.state();
    const IslandGroupCounts counts(state.board);
    json out = json::array();
    for (int64_t index = 0; index < state.board_size(); ++index) {
        json cell = state.cell(index);
        const bool property = state.is_property(index);
        if (property) {
            const std::string group = read_string(cell, "group");
            const int64_t owner = cell["owner"];
            cell["rent"] = IslandEconomy::rent_with_bonus(cell, counts.bonus(owner, group), state.activity());
            cell["upgradeCost"] = state.upgrade_cost(index);
            cell["groupOwned"] = counts.owned(owner, group);
            cell["groupTotal"] = counts.total(group);
            cell["groupBonus"] = counts.bonus(owner, group);
            // Growth starts from the state's own cell, not from the copy that has already gained
            // the derived keys.
            cell["growth"] = growth(state, counts, state.cell(index), seat);
        } else {
            // Other cells carry the same numeric keys at zero, so a reader need not test the kind
            // first; they get no growth list.
            cell["rent"] = cell["upgradeCost"] = 0;
            cell["groupOwned"] = cell["groupTotal"] = cell["groupBonus"] = 0;
        }
        out.push_back(std::move(cell));
    }
    return out;
}

json IslandView::build(const IslandMatch& match, int64_t seat, int64_t now_ms) {
    const IslandState& state = match.state();
    const IslandFeed& feed = match.feed();
    const bool seated = state.valid_seat(seat);
    const bool current = seated && seat == state.current_seat;
    const json& options = state.options;
    const bool rounds = read_string(options, "mode") == "rounds";
    // Zero stands for no limit outside the rounds mode. In that mode the limit also caps the round
    // shown: with 20 rounds and an internal round number of 21, the record says 20.
    const int64_t limit = rounds ? options.value("maxRounds", int64_t(0)) : 0;

    json players = json::array();
    for (const json& player : state.players) {
        json copy = player;
        // The count must be taken before the inventory is erased. Everyone sees how many items a
        // player holds, but which ones goes out only through the inventory entry built for the
        // requested seat.
        copy["inventoryCount"] = player["inventory"].size();
        copy.erase("inventory");
        players.push_back(std::move(copy));
    }
    json move = state.move;
    // An empty move stays an empty object, so its emptiness still says that there is none. A move
    // kept after the moving phase reports zero time left.
    if (!move.empty()) move["remainingMs"] = state.phase == "moving" ? std::max<int64_t>(0, state.move_end_ms - now_ms) : 0;
    json logs = json::array(), messages = json::array();
    for (const std::string& line : feed.lines()) logs.push_back(line);
    for (const json& message : feed.messages()) messages.push_back(message);
    json events = json::array();
    for (const json& event : feed.events()) {
        json copy = event;
        // Events leave with an age instead of a creation time, so the reader needs no clock in
        // step with this one. Created at 5000 and read at 5400 gives 400; a creation time later
        // than now gives 0.
        copy["ageMs"] = std::max<int64_t>(0, now_ms - copy["createdMs"].get<int64_t>());
        copy.erase("createdMs");
        events.push_back(std::move(copy));
    }
    // A seat outside the player list is reported as -1. The used flags are true only for the
    // member whose turn it is; to others they read false even when the current player has used up
    // the allowance. A deadline of 0 means none is running and yields zero remaining time.
    return {{"game", "monopoly"},
            {"matchId", state.match_id},
            {"selfSeat", seated ? seat : -1},
            {"islandRulesVersion", state.rules_version()},
            {"options", options},
            {"version", match.version()},
            {"turnId", state.turn_id},
            {"phase", state.phase},
            {"currentSeat", state.current_seat},
            {"players", std::move(players)},
            {"board", board(match, seated ? seat : -1)},
            {"dice", {state.dice[0], state.dice[1]}},
            {"activeEvent", state.calendar.active()},
            {"nextEvent", state.calendar.next()},
            {"selfService", seated ? match.service_view(seat) : json::object()},
            {"pendingDebt", state.pending_debt},
            {"service", state.service},
            {"selfSupply", seated ? match.supply_view(seat) : json::object()},
            {"selfInventory", IslandItemTargets::inventory(state, seat)},
            {"roadblocks", state.roadblocks},
            {"itemUsed", current && state.item_used},
            {"upgradeUsed", current && state.upgrade_used},
            {"leaderboard", IslandStanding::leaderboard(state)},
            {"selfAssets", IslandStanding::asset_summary(state, seat)},
            {"market", {{"enabled", state.market_enabled()}, {"canOffer", false}, {"auction", json::object()},
                        {"trade", json::object()}}},
            {"move", std::move(move)},
            {"pendingProperty", state.pending_property},
            {"winner", state.winner},
            {"winners", state.winners},
            {"round", rounds ? std::min(state.round_number, limit) : state.round_number},
            {"maxRounds", limit},
            {"remainingMs", state.deadline_ms > 0 ? std::max<int64_t>(0, state.deadline_ms - now_ms) : 0},
            {"logs", std::move(logs)},
            {"logMessages", std::move(messages)},
            {"eventSequence", feed.sequence()},
            {"events", std::move(events)}};
}

}  // namespace jz
