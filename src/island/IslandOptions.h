#pragma once
// The island match options (`IslandMatchOptions`): their defaults and check, the rules version
// of each rule set, the two pacing profiles and the table of maps.
#include <array>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class IslandOptions {
public:
    static constexpr std::string_view DEFAULT_MAP = "kuloo_island";
    static constexpr std::array<int64_t, 5> ROUND_CHOICES{10, 20, 30, 50, 100};
    // Map id → {"name", "description", "layoutPath", "modelPath"}.
    static const json MAPS;

    // A fresh record of the options every new match starts with.
    static json defaults();
    // {"mode", "maxRounds", "mapId", "pacing", "ruleset"} with the defaults filled in, or an
    // empty record when `value` is not an acceptable options record.
    static json validated(const json& value);
    // "p1" 2, "p2" 3, "p3" 4, "all" 5, anything else 2.
    static int rules_version(std::string_view ruleset);
    // The seven timing keys (ms from a move's start): "quick", else the full profile.
    static json pacing_profile(std::string_view pacing);
    // A copy of the map's row, or an empty record.
    static json map_definition(std::string_view map_id);
};

}  // namespace jz
