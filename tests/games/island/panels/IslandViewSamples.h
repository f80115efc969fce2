#pragma once
// Island views for panel tests and benchmarks, built from a few literals: every key of the view
// present, three players, phase and seat as asked.
#include <string>

#include <nlohmann/json.hpp>

namespace jz::test {

using json = nlohmann::json;

inline json island_player(int seat, const std::string& name, int cash = 1500, int character = -1) {
    return {{"kind", "human"}, {"memberId", "m-" + std::to_string(seat)}, {"name", name}, {"avatar", "C01"},
            {"online", true}, {"cash", cash}, {"position", 0}, {"bankrupt", false}, {"character", character},
            {"personalTurn", 0}, {"rentWaiver", 0}, {"shield", 0}, {"inventoryCount", 2}};
}

// A view of match "m1" for seat `self` with three players; `extra` keys replace the defaults.
inline json island_view(const std::string& phase, int self = 0, json extra = json::object()) {
    json view = {{"game", "monopoly"}, {"matchId", "m1"}, {"selfSeat", self}, {"islandRulesVersion", 5},
                 {"options", {{"mode", "bankruptcy"}, {"maxRounds", 30}, {"mapId", "kuloo_island"},
                              {"pacing", "quick"}, {"ruleset", "all"}}},
                 {"version", 1}, {"turnId", 1}, {"phase", phase}, {"currentSeat", 0},
                 {"players", json::array({island_player(0, "Ann"), island_player(1, "Bo"), island_player(2, "Cy")})},
                 {"board", json::array()}, {"dice", {0, 0}}, {"selfService", json::object()},
                 {"pendingDebt", json::object()}, {"service", json::object()}, {"selfSupply", json::object()},
                 {"selfInventory", json::array()}, {"itemUsed", false}, {"upgradeUsed", false},
                 {"leaderboard", json::array()}, {"selfAssets", json::object()}, {"market", json::object()},
                 {"move", json::object()}, {"pendingProperty", -1}, {"winner", -1}, {"winners", json::array()},
                 {"round", 1}, {"maxRounds", 0}, {"remainingMs", 0}, {"logs", json::array()},
                 {"logMessages", json::array()}, {"eventSequence", 0}, {"events", json::array()}};
    for (auto& [key, value] : extra.items()) view[key] = value;
    return view;
}

}  // namespace jz::test
