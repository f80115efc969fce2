#pragma once
// Where every seat stands: its asset summary (the assets, debt and results panels) and the
// net-asset ranking with competition ranks. Reads the match state only.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "IslandState.h"

namespace jz {

using json = nlohmann::json;
class IslandGroupCounts;

class IslandStanding {
public:
    // Entries {seat, netAssets, cash, propertyValue, debtPrincipal, propertyCount, unmortgagedCount,
    // bankrupt, rank}, best first; equal flag and score share a rank (1, 1, 3).
    static json leaderboard(const IslandState& state);
    // The text `dump_append` writes for `leaderboard`, without building the records.
    static void append_leaderboard(std::string& out, const IslandState& state);
    // {} for a seat outside the seats.
    static json asset_summary(const IslandState& state, int64_t seat, bool with_groups = true);
    // The same with the board's group counts of this moment, for callers that already hold them.
    static json asset_summary(const IslandState& state, const IslandGroupCounts& counts, int64_t seat,
                              bool with_groups = true);
    // The text `dump_append` writes for `asset_summary` (with groups), without building the record.
    static void append_asset_summary(std::string& out, const IslandState& state, const IslandGroupCounts& counts,
                                     int64_t seat);
    // cash + property value − mortgage principals.
    static int64_t assets(const IslandState& state, int64_t seat);
};

}  // namespace jz
