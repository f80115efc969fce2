/*
 * Assembles the JSON view of a match in two layers: a common part built for no seat, and a
 * personal part that overwrites the keys that depend on the viewer. `build` runs both layers in
 * one go, while the cache keeps the common part and copies it before adding a seat's own. The
 * common part already carries the personal keys for seat -1, so an onlooker's view needs no second
 * step. Times go out as remaining or elapsed milliseconds measured against the `now_ms` passed in.
 */
#include "IslandView.h"

#include <algorithm>

#include "JsonRead.h"
#include "IslandEconomy.h"
#include "IslandGroupCounts.h"
#include "IslandItemTargets.h"
#include "IslandMatch.h"
#include "IslandStanding.h"

namespace jz {

// A property's growth is quoted as owned by its owner, or by the viewer when unowned; the other
// cells stay as they are.
int IslandView::growth_bonus(const IslandState& state, const IslandGroupCounts& counts, int64_t index, int64_t seat) {
    const json& cell = state.cell(index);
    // With no viewer (seat -1) an unowned plot still has owner -1 here, and the bonus is 0.
    const int64_t owner = cell["owner"] == -1 ? seat : cell["owner"].get<int64_t>();
    const std::string_view group = read_text(cell, "group");
    // An unowned plot joins the viewer's holdings; it carries no mortgage.
    const int64_t owned = counts.owned(owner, group) + (cell["owner"] == -1 && owner >= 0 ? 1 : 0);
    return owner >= 0 ? IslandEconomy::bonus_for_counts(counts.total(group), owned) : 0;
}

// Quotes rent, value and cost for the levels that `IslandEconomy::growth` lists. `seat` makes a
// difference only for unowned plots, which `personalise` relies on.
json IslandView::growth(const IslandMatch& match, const IslandGroupCounts& counts, int64_t index, int64_t seat) {
    const IslandState& state = match.state();
    json out = json::array();
    out.get_ref<json::array_t&>().reserve(3);
    const int bonus = growth_bonus(state, counts, index, seat);
    for (const IslandEconomy::Quote& q : IslandEconomy::growth(state.cell(index), bonus, state.activity())) {
        json quote = json::object();
        quote["level"] = q.level;
        quote["rent"] = q.rent;
        quote["value"] = q.value;
        quote["cost"] = q.cost;
        out.push_back(std::move(quote));
    }
    return out;
}

// The current figures of a cell under its present owner, unlike `growth_bonus`, which treats an
// unowned plot as the viewer's. Other cells get default figures, so the board keeps the same keys
// throughout.
IslandView::Figures IslandView::figures(const IslandState& state, const IslandGroupCounts& counts, int64_t index) {
    if (!state.is_property(index)) return {};
    const json& cell = state.cell(index);
    const std::string_view group = read_text(cell, "group");
    const int64_t owner = cell["owner"];
    const int bonus = counts.bonus(owner, group);
    return {IslandEconomy::rent_with_bonus(cell, bonus, state.activity()), state.upgrade_cost(index),
            counts.owned(owner, group), counts.total(group), bonus};
}

// A result of 0 stands for no round cap, which is the case in every mode other than "rounds", even
// if the options hold a number.
int64_t IslandView::max_rounds(const IslandState& state) {
    return read_string(state.options, "mode") == "rounds" ? state.options.value("maxRounds", int64_t(0)) : 0;
}

int64_t IslandView::shown_round(const IslandState& state) {
    // Keeps the display within the cap when the counter has moved past it: round 21 of 20 is shown
    // as 20.
    return read_string(state.options, "mode") == "rounds" ? std::min(state.round_number, max_rounds(state))
                                                          : state.round_number;
}

int64_t IslandView::move_remaining_ms(const IslandState& state, int64_t now_ms) {
    return state.phase == "moving" ? std::max<int64_t>(0, state.move_end_ms - now_ms) : 0;
}

int64_t IslandView::remaining_ms(const IslandState& state, int64_t now_ms) {
    // A deadline of 0 or less means none is set. The result is 0 both then and once a deadline has
    // passed.
    return state.deadline_ms > 0 ? std::max<int64_t>(0, state.deadline_ms - now_ms) : 0;
}

json IslandView::board(const IslandMatch& match, int64_t seat) {
    const IslandState& state = match.state();
    const IslandGroupCounts counts(state.board);
    json out = json::array();
    for (int64_t index = 0; index < state.board_size(); ++index) {
        // A copy, so the derived fields stay out of the match state.
        json cell = state.cell(index);
        const Figures f = figures(state, counts, index);
        cell["rent"] = f.rent;
        cell["upgradeCost"] = f.upgrade_cost;
        cell["groupOwned"] = f.group_owned;
        cell["groupTotal"] = f.group_total;
        cell["groupBonus"] = f.group_bonus;
        // Only properties have the growth list; other cells lack the key.
        if (state.is_property(index)) cell["growth"] = growth(match, counts, index, seat);
        out.push_back(std::move(cell));
    }
    return out;
}

json IslandView::build(const IslandMatch& match, int64_t seat, int64_t now_ms) {
    json view = common(match, now_ms);
    personalise(view, match, seat, now_ms);
    return view;
}

// Depends on the match and the time but not on a viewer, which is what lets one result serve
// several seats.
json IslandView::common(const IslandMatch& match, int64_t now_ms) {
    const IslandState& state = match.state();
    const IslandFeed& feed = match.feed();
    const json& options = state.options;

    json players = json::array();
    players.get_ref<json::array_t&>().reserve(state.players.size());
    for (const json& player : state.players) {
        json copy = player;
        // Other players learn how many items a seat holds but not which; the size is taken before
        // the list is erased from the copy. The viewer's own items arrive through `selfInventory`.
        copy["inventoryCount"] = player["inventory"].size();
        copy.erase("inventory");
        players.push_back(std::move(copy));
    }
    json logs = json::array(), messages = json::array();
    for (const std::string& line : feed.lines()) logs.push_back(line);
    for (const json& message : feed.messages()) messages.push_back(message);
    json events = json::array();
    events.get_ref<json::array_t&>().reserve(feed.events().size());
    for (const json& event : feed.events()) {
        json copy = event;
        // Turns the time stamp into an age, so a reader needs no clock in common with the host:
        // created at 10000 and read at 12500 gives 2500. A stamp later than `now_ms` counts as 0.
        copy["ageMs"] = std::max<int64_t>(0, now_ms - copy["createdMs"].get<int64_t>());
        copy.erase("createdMs");
        events.push_back(std::move(copy));
    }
    json view = json::object();
    view["game"] = "monopoly";
    view["matchId"] = state.match_id;
    view["islandRulesVersion"] = state.rules_version();
    view["options"] = options;
    view["version"] = match.version();
    view["turnId"] = state.turn_id;
    view["phase"] = state.phase;
    view["currentSeat"] = state.current_seat;
    view["players"] = std::move(players);
    view["board"] = board(match, -1);
    view["dice"] = json::array({state.dice[0], state.dice[1]});
    view["activeEvent"] = state.calendar.active();
    view["nextEvent"] = state.calendar.next();
    view["pendingDebt"] = state.pending_debt;
    view["service"] = state.service;
    view["roadblocks"] = state.roadblocks;
    view["leaderboard"] = IslandStanding::leaderboard(state);
    view["pendingProperty"] = state.pending_property;
    view["winner"] = state.winner;
    view["winners"] = state.winners;
    view["round"] = shown_round(state);
    view["maxRounds"] = max_rounds(state);
    json timed = timers(match, now_ms);
    for (auto& [key, value] : timed.items()) view[key] = std::move(value);
    view["logs"] = std::move(logs);
    view["logMessages"] = std::move(messages);
    view["eventSequence"] = feed.sequence();
    view["events"] = std::move(events);
    // Puts in every personal key with its seatless value, so views with and without a seat have
    // the same shape.
    personalise(view, match, -1, now_ms);
    return view;
}

// Expects a view from `common` for the same match state, because it patches the `board` entries by
// index. Running it again for another seat replaces the earlier personal values.
void IslandView::personalise(json& view, const IslandMatch& match, int64_t seat, int64_t now_ms) {
    const IslandState& state = match.state();
    const IslandGroupCounts counts(state.board);
    json own = personal(match, counts, seat, now_ms);
    for (auto& [key, value] : own.items()) view[key] = std::move(value);
    // Without a seat the board needs no change, as `common` quoted its growth for -1.
    if (!state.valid_seat(seat)) return;
    json& cells = view["board"];
    // Only unowned plots are quoted again; an owned plot's growth follows its owner and is the
    // same for every viewer.
    for (int64_t index = 0; index < state.board_size(); ++index)
        if (state.is_property(index) && state.owner(index) == -1)
            cells[size_t(index)]["growth"] = growth(match, counts, index, seat);
}

json IslandView::personal(const IslandMatch& match, const IslandGroupCounts& counts, int64_t seat, int64_t now_ms) {
    const IslandState& state = match.state();
    const bool seated = state.valid_seat(seat);
    const bool current = seated && seat == state.current_seat;
    json own = json::object();
    own["selfSeat"] = seated ? seat : -1;
    own["selfService"] = seated ? match.service_view(seat) : json::object();
    own["selfSupply"] = seated ? match.supply_view(seat) : json::object();
    own["selfInventory"] = IslandItemTargets::inventory(state, seat);
    // Reported only to the seat on turn; other viewers get false whatever the state holds.
    own["itemUsed"] = current && state.item_used;
    own["upgradeUsed"] = current && state.upgrade_used;
    own["selfAssets"] = IslandStanding::asset_summary(state, counts, seat);
    own["market"] = match.market().view_for(seated ? seat : -1, now_ms);
    return own;
}

json IslandView::timers(const IslandMatch& match, int64_t now_ms) {
    const IslandState& state = match.state();
    json move = state.move;
    // An empty move is passed on empty, without a remaining time.
    if (!move.empty()) move["remainingMs"] = move_remaining_ms(state, now_ms);
    json out = json::object();
    out["move"] = std::move(move);
    out["remainingMs"] = remaining_ms(state, now_ms);
    return out;
}

IslandViewCache::IslandViewCache() = default;

// The common part is reused only while version and time are both unchanged, so it pays off when
// several seats are served at one `now_ms`. The match itself is not part of the key: call `clear`
// before using the cache for another match.
json IslandViewCache::view(const IslandMatch& match, int64_t seat, int64_t now_ms) {
    if (!_valid || _version != match.version() || _now_ms != now_ms) {
        _common = IslandView::common(match, now_ms);
        _version = match.version();
        _now_ms = now_ms;
        _valid = true;
    }
    // Copied before personalising, otherwise one seat's private data would stay in the common part
    // and reach the next viewer.
    json view = _common;
    if (match.state().valid_seat(seat)) IslandView::personalise(view, match, seat, now_ms);
    return view;
}

void IslandViewCache::clear() {
    // This flag alone forces the next `view` to rebuild; resetting the rest drops the stored
    // content.
    _valid = false;
    _common = json();
    _text.clear();
}

}  // namespace jz
