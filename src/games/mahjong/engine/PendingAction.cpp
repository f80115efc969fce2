/*
 * Looks up actions in an offer and writes offers as JSON. In SelfActions the action names and the
 * tile lists describe the same offer, so remove_tile has to change both together.
 */
#include "PendingAction.h"

#include <algorithm>

namespace jz {

namespace {

bool listed(const std::vector<std::string>& actions, std::string_view action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

nlohmann::json tiles_record(const ActionTiles& tiles) {
    // Starts as an object so that an empty map is written as {} and not as null.
    nlohmann::json record = nlohmann::json::object();
    for (const auto& [action, list] : tiles) record[action] = list;
    return record;
}

}  // namespace

bool SelfActions::offers(std::string_view action) const { return listed(actions, action); }

void SelfActions::remove_tile(int tile) {
    // Walks only actions that have a tile list, so "zimo", which needs none, is untouched.
    for (auto it = action_tiles.begin(); it != action_tiles.end();) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), tile), list.end());
        if (!list.empty()) {
            ++it;
            continue;
        }
        // The name must leave the actions before the map entry is erased, because it->first is
        // destroyed with it.
        actions.erase(std::remove(actions.begin(), actions.end(), it->first), actions.end());
        it = action_tiles.erase(it);
    }
}

nlohmann::json SelfActions::to_json() const { return {{"actions", actions}, {"action_tiles", tiles_record(action_tiles)}}; }

bool PendingAction::offers(std::string_view action) const { return listed(actions, action); }

nlohmann::json PendingAction::to_json() const {
    nlohmann::json record = {{"seat", seat}, {"actions", actions}};
    if (!chi_options.empty()) record["chi_options"] = chi_options;
    if (self_turn) {
        record["action_tiles"] = tiles_record(action_tiles);
        record["self_turn"] = true;
    }
    if (rob_gang) record["rob_gang"] = true;
    return record;
}

}  // namespace jz
