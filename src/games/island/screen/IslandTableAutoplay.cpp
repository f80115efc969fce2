/*
 * Decides, once per call and without sending anything, which command the local seat would give
 * next. The phase picks the branch: the host begins the setup, a seat without a figure asks for a
 * free one, and a turn is handed to turn_action. One timestamp, _next_at, paces all three, and
 * both a command chosen here and a newly taken view move it a step ahead.
 */
#include "IslandTableAutoplay.h"

#include "IslandViewRead.h"
#include "JsonRead.h"

namespace jz {

namespace {

json cell_at(const json& view, int64_t index) {
    const json board = island::value_at(view, "board");
    // A null value stands for no cell; the is_object tests in turn_action turn it into "skip" or
    // "end_turn".
    return board.is_array() && index >= 0 && index < static_cast<int64_t>(board.size()) ? board[index] : json();
}

}  // namespace

int IslandTableAutoplay::free_character(const json& view) {
    bool taken[CHARACTERS] = {};
    for (const json& player : island::players_of(view)) {
        const int64_t held = island::whole(player, "character", 0, CHARACTERS - 1, -1);
        // With figures 0, 1 and 3 held, the search below gives 2.
        if (held >= 0) taken[held] = true;
    }
    for (int character = 0; character < CHARACTERS; ++character)
        if (!taken[character]) return character;
    return -1;
}

std::string IslandTableAutoplay::turn_action(const json& view) {
    const std::string phase = island::phase_of(view);
    const int self = island::self_seat(view);
    const json me = island::player_at(view, self);
    const int64_t cash = island::coins(me, "cash");
    if (phase == "roll") return "roll";
    if (phase == "offer") {
        const json cell = cell_at(view, island::whole(view, "pendingProperty", 0, island::MAX_CELLS - 1, -1));
        // The reserve must remain after paying: a plot at 200 is bought from 350 coins up and
        // skipped at 349.
        return cell.is_object() && cash >= island::coins(cell, "price") + BUY_RESERVE ? "buy" : "skip";
    }
    if (phase != "end") return "";
    const json cell = cell_at(view, island::whole(me, "position", 0, island::MAX_CELLS - 1, -1));
    // Asks the same of the plot as the upgrade button does, then adds the reserve: an upgrade for
    // 100 needs 450 coins.
    const bool upgrade = !read_bool(view, "upgradeUsed") && cell.is_object() &&
                         read_string(cell, "kind") == "property" && island::seat_at(cell, "owner") == self &&
                         island::whole(cell, "level", 0, 99, 0) < 3 && island::coins(cell, "mortgage") == 0 &&
                         cash >= island::coins(cell, "upgradeCost") + UPGRADE_RESERVE;
    return upgrade ? "upgrade" : "end_turn";
}

IslandTableAutoplay::Move IslandTableAutoplay::next(const json& view, const Situation& situation, int64_t now_ms) {
    const std::string phase = island::phase_of(view);
    if (phase == "setup") {
        // `waiting` is not asked here or in the character branch, since it tells of turn actions;
        // the step time alone spaces these requests.
        if (!situation.host || !situation.online || now_ms < _next_at) return {};
        _next_at = now_ms + STEP_MS;
        return {Move::Begin, -1, ""};
    }
    const int self = island::self_seat(view);
    if (phase == "characters") {
        // Asked again until a view shows the choice, once a step: a request every frame would
        // trip the host's flood limit.
        if (self < 0 || now_ms < _next_at ||
            island::whole(island::player_at(view, self), "character", -1, CHARACTERS - 1, -1) >= 0)
            return {};
        const int free = free_character(view);
        if (free < 0) return {};
        _next_at = now_ms + STEP_MS;
        return {Move::Character, free, ""};
    }
    if (situation.waiting || now_ms < _next_at || self < 0 || self != island::seat_at(view, "currentSeat") ||
        !situation.online)
        return {};
    // Set before the action is known, so a phase without an action also uses up its step.
    _next_at = now_ms + STEP_MS;
    std::string action = turn_action(view);
    if (action.empty()) return {};
    return {Move::Action, -1, std::move(action)};
}

}  // namespace jz
