/*
 * Answers read-only questions about the match state: who owns what, which rules apply, and where a
 * move would end. Board queries lean on `is_property`, which has to come before `owner` for a cell
 * of unknown kind. The move preview combines the board, the roadblocks and the walker's record
 * without changing them.
 */
#include "IslandState.h"

#include "JsonRead.h"
#include "IslandEconomy.h"
#include "IslandOptions.h"

namespace jz {

int64_t IslandState::cash(int64_t seat) const { return player(seat)["cash"].get<int64_t>(); }

bool IslandState::bankrupt(int64_t seat) const { return player(seat)["bankrupt"].get<bool>(); }

bool IslandState::is_property(int64_t index) const {
    // An index off the board is simply no property, so callers may probe with one; the type check
    // below is needed because `get_ref` throws on a value that is not a string.
    if (!valid_cell(index)) return false;
    const json& kind = cell(index)["kind"];
    return kind.is_string() && kind.get_ref<const std::string&>() == "property";
}

int64_t IslandState::owner(int64_t index) const { return cell(index)["owner"].get<int64_t>(); }

std::vector<int64_t> IslandState::properties_of(int64_t seat) const {
    std::vector<int64_t> out;
    for (int64_t i = 0; i < board_size(); ++i)
        if (is_property(i) && owner(i) == seat) out.push_back(i);
    return out;
}

int IslandState::rules_version() const { return IslandOptions::rules_version(read_string(options, "ruleset")); }

bool IslandState::services_enabled() const {
    const int version = rules_version();
    // Versions 3 and 5 belong to "p2" and "all"; "p3" has version 4, so a higher version does not
    // include the services.
    return version == 3 || version == 5;
}

bool IslandState::market_enabled() const {
    const std::string ruleset = read_string(options, "ruleset");
    return ruleset == "p3" || ruleset == "all";
}

int64_t IslandState::rent(int64_t index) const { return IslandEconomy::rent(board, cell(index), activity()); }

int64_t IslandState::upgrade_cost(int64_t index) const { return IslandEconomy::upgrade_cost(cell(index), activity()); }

// Gives the board cell of the seat's first roadblock, whereas `roadblock_at` gives a position in
// the `roadblocks` list; the two results must not be mixed up.
int64_t IslandState::roadblock_of(int64_t seat) const {
    for (const json& block : roadblocks)
        if (block["owner"] == seat) return block["index"].get<int64_t>();
    return -1;
}

int64_t IslandState::roadblock_at(int64_t index) const {
    for (size_t i = 0; i < roadblocks.size(); ++i)
        if (roadblocks[i]["index"] == index) return int64_t(i);
    return -1;
}

// Walks cell by cell, as a roadblock can end the move early. From 10 with 5 steps, a shield and
// others' roadblocks on 12 and 14, the path is 10 to 14, both cells are obstacles, the shield is
// used on 12 and the landing is 14.
json IslandState::preview_move(int64_t seat, int64_t steps) const {
    const json& walker = player(seat);
    int64_t at = walker["position"];
    json path = json::array({at});
    json obstacles = json::array();
    bool shield = walker["shield"].get<int64_t>() > 0, used = false;
    for (int64_t step = 0; step < steps; ++step) {
        // Wraps past the last cell: on a board of 40, the step from 39 leads to 0.
        at = (at + 1) % board_size();
        path.push_back(at);
        const int64_t block = roadblock_at(at);
        // The seat's own roadblock neither stops it nor uses up the shield.
        if (block < 0 || roadblocks[size_t(block)]["owner"] == seat) continue;
        obstacles.push_back(at);
        if (shield && !used) {
            used = true;
            continue;
        }
        break;
    }
    const int64_t landlord = is_property(at) ? owner(at) : -1;
    // Judged at the cell where the walk really ended, not at the full number of steps; a rent
    // waiver brings the quoted rent to 0.
    const bool owes = landlord >= 0 && landlord != seat && walker["rentWaiver"] == 0;
    // Filled key by key: nested initialiser lists would copy the path.
    json out = json::object();
    out["path"] = std::move(path);
    out["obstacles"] = std::move(obstacles);
    out["shieldConsumed"] = used;
    out["landing"] = at;
    out["name"] = cell(at)["name"];
    out["rent"] = owes ? rent(at) : 0;
    return out;
}

}  // namespace jz
