#pragma once
// What each item can be used on right now, the guidance shown for every remote-dice distance,
// and the per-item inventory record of a seat's own screen. Reads the match state only.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "IslandState.h"

namespace jz {

using json = nlohmann::json;

class IslandItemTargets {
public:
    // The target records of `kind` for the seat, in their fixed order; automatic play leaves
    // out the remote dice's guidance, which only screens show.
    static json targets(const IslandState& state, int64_t seat, std::string_view kind, bool with_guidance = true);
    // {"landingMessage", "landingSummary"} and, on an unowned plot, "purchaseGroup" for a move preview.
    static json guidance(const IslandState& state, int64_t seat, const json& preview, int64_t steps);
    // One record per backpack item: {id, type, targets, reason, available, discardAvailable}.
    static json inventory(const IslandState& state, int64_t seat);
    // The text `dump_append` writes for `inventory`, without building the records.
    static void append_inventory(std::string& out, const IslandState& state, int64_t seat);
    // Why an item of `kind` cannot be used now ("" when it can), given its targets.
    static std::string_view reason(const IslandState& state, int64_t seat, std::string_view kind, const json& targets);
    static bool can_discard(const IslandState& state, int64_t seat);
};

}  // namespace jz
