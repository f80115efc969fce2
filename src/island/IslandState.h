#pragma once
// Everything an island match holds between calls: seats, board, options, the turn machine's
// state and the serials. The match engine changes it; the target, standing and automatic-play
// helpers read it.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "island/IslandEvents.h"

namespace jz {

using json = nlohmann::json;

struct IslandState {
    std::string match_id;
    json players = json::array();  // island player records in seat order
    json board = json::array();    // one cell per route cell
    json options = json::object();
    IslandEvents calendar;

    std::string phase = "setup";
    int64_t current_seat = 0;
    int64_t turn_id = 1;
    int64_t round_number = 1;
    int64_t deadline_ms = 0;
    int64_t next_auto_ms = 0;
    bool item_used = false;
    bool upgrade_used = false;
    bool purchased_this_turn = false;
    int64_t dice[2] = {0, 0};
    json move = json::object();
    int64_t move_end_ms = 0;
    json roadblocks = json::array();  // {"index", "owner", "expiresTurn"}
    int64_t pending_property = -1;
    json service = json::object();
    std::vector<int64_t> bank_redeemable;
    json pending_debt = json::object();
    int64_t winner = -1;
    std::vector<int64_t> winners;

    int64_t move_serial = 0;
    int64_t item_serial = 0;
    int64_t service_serial = 0;
    int64_t debt_serial = 0;

    int64_t seat_count() const { return int64_t(players.size()); }
    int64_t board_size() const { return int64_t(board.size()); }
    bool valid_seat(int64_t seat) const { return seat >= 0 && seat < seat_count(); }
    bool valid_cell(int64_t index) const { return index >= 0 && index < board_size(); }
    json& player(int64_t seat) { return players[size_t(seat)]; }
    const json& player(int64_t seat) const { return players[size_t(seat)]; }
    json& cell(int64_t index) { return board[size_t(index)]; }
    const json& cell(int64_t index) const { return board[size_t(index)]; }

    int64_t cash(int64_t seat) const;
    bool bankrupt(int64_t seat) const;
    bool is_property(int64_t index) const;
    int64_t owner(int64_t index) const;
    // The seat's properties in route order.
    std::vector<int64_t> properties_of(int64_t seat) const;
    // The running public activity (empty when none).
    const json& activity() const { return calendar.active(); }
    int rules_version() const;
    bool services_enabled() const;  // bank and ferry: rules versions 3 and 5
    bool market_enabled() const;    // rule sets "p3" and "all"
    // The economy formulas on the current board under the running activity.
    int64_t rent(int64_t index) const;
    int64_t upgrade_cost(int64_t index) const;
    // The index of the seat's roadblock on the board, -1 when it has none.
    int64_t roadblock_of(int64_t seat) const;
    int64_t roadblock_at(int64_t index) const;  // position in `roadblocks`, -1 for none
    // Where a move of `steps` would take the seat: {path, obstacles, shieldConsumed, landing, name, rent}.
    json preview_move(int64_t seat, int64_t steps) const;
};

}  // namespace jz
