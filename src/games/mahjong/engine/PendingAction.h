#pragma once
// Offers of a hand: what one seat may answer, and what a seat may declare with its own hand.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ActionChecker.h"

namespace jz {

// Per own action ("an_gang", "jia_gang") the tiles it may be made with.
using ActionTiles = std::map<std::string, std::vector<int>>;

struct SelfActions {
    std::vector<std::string> actions;  // "zimo", "an_gang", "jia_gang" in that order where present
    ActionTiles action_tiles;          // a key only for an action that is present

    bool offers(std::string_view action) const;
    // The kong lists without `tile`; a kong action whose list empties goes with it.
    void remove_tile(int tile);
    nlohmann::json to_json() const;
};

struct PendingAction {
    int seat = -1;
    std::vector<std::string> actions;  // always ends with "pass"
    std::vector<ChiOption> chi_options;  // a discard claim that includes chi
    ActionTiles action_tiles;            // an offer of own declarations
    bool self_turn = false;              // an offer of own declarations
    bool rob_gang = false;               // an offer to rob an added kong

    bool offers(std::string_view action) const;
    // {"seat", "actions"} plus the keys that apply: "chi_options", "action_tiles", "self_turn", "rob_gang".
    nlohmann::json to_json() const;
};

}  // namespace jz
