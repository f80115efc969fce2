#pragma once
// The island match options (`IslandMatchOptions`): their check and the rules version of each
// rule set.
#include <string_view>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class IslandOptions {
public:
    static constexpr std::string_view MAP_ID = "kuloo_island";

    // {"mode", "maxRounds", "mapId", "pacing", "ruleset"} with the defaults filled in, or an
    // empty record when `value` is not an acceptable options record.
    static json validated(const json& value);
    // "p1" 2, "p2" 3, "p3" 4, "all" 5, anything else 2.
    static int rules_version(std::string_view ruleset);
};

}  // namespace jz
