#pragma once
// The table's AI: the plain player that also knows the hand's wildcard (never discarded while
// any other tile is left) and turns a pending offer into a complete decision.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PendingAction.h"
#include "SimpleAI.h"

namespace jz {

// {"action", "choice"}: the choice is the chi option for "chi", the tile for "an_gang" and
// "jia_gang", null for every other action.
struct AIDecision {
    std::string action;
    nlohmann::json choice;

    nlohmann::json to_json() const { return {{"action", action}, {"choice", choice}}; }
};

class JorviZetAI : public SimpleAI {
public:
    int wildcard = -1;  // of the current hand; -1 when it has none

    // The plain choice among the natural tiles, as a position in the whole hand.
    int choose_discard(const std::vector<int>& hand) const override;
    // A win is always taken, then kongs, pengs and nine terminals; a chi only when it breaks no
    // pair or set of the hand.
    AIDecision decide(const PendingAction& entry, const std::vector<int>& hand) const;
    // The same for an entry as a view carries it: {"actions", "chi_options", "action_tiles"}.
    AIDecision decide(const nlohmann::json& entry, const std::vector<int>& hand) const;
};

}  // namespace jz
